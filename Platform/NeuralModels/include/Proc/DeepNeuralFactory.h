#pragma once

#include "ioPath.h"

#include <cstdint>
#include <memory>
#include <string>

#define NEURAL_MODELS_EXPORT __attribute__((visibility("default")))

namespace Proc {
namespace Neural {

// The number of a neural model file, as the effect settings name it.
using ModelFileId = std::int32_t;

class NEURAL_MODELS_EXPORT ModelFile
{
public:
    // The file's name in the models folder and its name as a downloadable resource: "model_<id>".
    static std::string GetBaseName(ModelFileId id);
};

// A model loaded from its file.
class NEURAL_MODELS_EXPORT IDeepNeuralModel
{
public:
    virtual ~IDeepNeuralModel();
    virtual ModelFileId GetModelFileId() const = 0;
    virtual ioPath GetPath() const = 0;
    // The model's size in bytes.
    virtual std::uintmax_t GetSize() const = 0;
};

} // namespace Neural

// The neural models of one folder, each in its file named by ModelFile::GetBaseName.
class NEURAL_MODELS_EXPORT DeepNeuralFactory
{
public:
    explicit DeepNeuralFactory(ioPath folder);
    virtual ~DeepNeuralFactory();

    // Loads the model; Tarsel::Exception when its file is missing or unreadable.
    virtual std::shared_ptr<const Neural::IDeepNeuralModel> Create(Neural::ModelFileId id) const;
    // The model's file when it exists, else an empty path.
    virtual ioPath GetFullExistingPath(Neural::ModelFileId id) const;
    // Where the model's file is, or will be once downloaded.
    virtual ioPath GetFullPath(Neural::ModelFileId id) const;

    const ioPath& GetFolder() const { return m_folder; }

private:
    ioPath m_folder;
};

} // namespace Proc
