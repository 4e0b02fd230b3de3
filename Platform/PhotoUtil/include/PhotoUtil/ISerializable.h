#pragma once

#include "PropertyTree.h"

#include <memory>
#include <string>
#include <vector>

#define PHOTOUTIL_EXPORT __attribute__((visibility("default")))

namespace PhotoUtil {

// An object that saves itself to a property tree and loads itself from one.
class PHOTOUTIL_EXPORT ISerializableBase
{
public:
    // Reads and writes an object's properties by name.
    class PHOTOUTIL_EXPORT IPropertyAccess
    {
    public:
        virtual ~IPropertyAccess();
        virtual PropertyTree GetProperty(const std::string& name) const = 0;
        virtual void SetProperty(const std::string& name, const PropertyTree& value) = 0;
        virtual std::vector<std::string> GetPropertyNames() const = 0;

    protected:
        IPropertyAccess() = default;
        IPropertyAccess(const IPropertyAccess&) = default;
        IPropertyAccess& operator=(const IPropertyAccess&) = default;
    };

    virtual const std::string& GetClassId() const = 0;
    virtual void Serialize(PropertyTree& tree) const = 0;
    virtual void Deserialize(const PropertyTree& tree) = 0;
    // No property access by default.
    virtual std::unique_ptr<const IPropertyAccess> GetPropertyAccess() const { return {}; }
    virtual std::unique_ptr<IPropertyAccess> GetPropertyAccess() { return {}; }
    virtual ~ISerializableBase();

protected:
    ISerializableBase() = default;
    ISerializableBase(const ISerializableBase&) = default;
    ISerializableBase(ISerializableBase&&) = default;
    ISerializableBase& operator=(const ISerializableBase&) = default;
    ISerializableBase& operator=(ISerializableBase&&) = default;
};

class PHOTOUTIL_EXPORT ISerializable : public ISerializableBase
{
public:
    // "ISerializable", for classes that have no class id of their own.
    const std::string& GetClassId() const override;
    // Two serialisables of the same dynamic type are equal at this level; subclasses compare more.
    virtual bool operator==(const ISerializable& other) const;
    ~ISerializable() override;

protected:
    ISerializable() = default;
    ISerializable(const ISerializable&) = default;
    ISerializable(ISerializable&&) = default;
    ISerializable& operator=(const ISerializable&) = default;
    ISerializable& operator=(ISerializable&&) = default;
};

} // namespace PhotoUtil
