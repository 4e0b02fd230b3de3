/*
 * Wraps a real in-memory metadata object, so a test can see both the exact sequence of SetValue
 * and Clear calls and the tree that results. Write, Read and GetRoot forward to the inner object
 * without logging. Only the two mutators append a line to the public calls list, then forward.
 */
#pragma once

#include "Proc/ImageMetadata.h"

#include <boost/intrusive_ptr.hpp>

#include <string>
#include <vector>

// Image metadata that logs every SetValue and Clear call in order and passes it on to a
// real in-memory object, so the root reflects the calls.
class RecordingMetadata final : public Proc::IImageMetadata
{
public:
    static boost::intrusive_ptr<RecordingMetadata> Create()
    {
        return boost::intrusive_ptr<RecordingMetadata>(new RecordingMetadata(Proc::ImageMetadata::Create()));
    }

    void Write(const boost::intrusive_ptr<Core::IDataOutput>& output) const override { m_inner->Write(output); }
    void Read(const boost::intrusive_ptr<Core::IDataInput>& input) override { m_inner->Read(input); }
    boost::intrusive_ptr<IImageMetadata> Copy() const override
    {
        // A copy wraps a copy of the inner object and starts with an empty log, so calls made on
        // it never show up in the original's list.
        return boost::intrusive_ptr<IImageMetadata>(new RecordingMetadata(m_inner->Copy()));
    }
    const Core::Property& GetRoot() const override { return m_inner->GetRoot(); }

    void SetValue(const std::string& section, const std::string& block, const std::string& tag,
                  const std::string& value) override
    {
        calls.push_back("Set " + section + "/" + block + "/" + tag + "=" + value);
        m_inner->SetValue(section, block, tag, value);
    }

    void Clear(const std::string& section, const std::string& block, const std::string& tag,
               const std::vector<std::string>& names) override
    {
        std::string call = "Clear " + section + "/" + block + "/" + tag + " [";
        // Names are joined with commas by comparing each name's address with the last element's,
        // so equal strings still get separators. An empty list skips the loop, never reads back(),
        // and gives "[]".
        for (const std::string& name : names)
            call += name + (&name == &names.back() ? "" : ",");
        calls.push_back(call + "]");
        m_inner->Clear(section, block, tag, names);
    }

    std::vector<std::string> calls;

private:
    explicit RecordingMetadata(boost::intrusive_ptr<Proc::IImageMetadata> inner)
        : m_inner(std::move(inner))
    {
    }

    boost::intrusive_ptr<Proc::IImageMetadata> m_inner;
};
