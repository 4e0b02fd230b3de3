/*
 * Maps model ids to files named model_<id> in one folder. Create checks that the file is a regular
 * file and reads its size, then returns an immutable record of id, path and size; the contents are
 * not read. Create and GetFullExistingPath both build their path through the virtual GetFullPath,
 * so an override of it moves all three.
 */
#include "Proc/DeepNeuralFactory.h"

#include "Tarsel/Exception.h"

#include <filesystem>
#include <system_error>

namespace Proc {

namespace Neural {

namespace {

// Its values are captured when Create runs, so a later change to the file does not change the
// reported size.
class FileModel final : public IDeepNeuralModel
{
public:
    FileModel(ModelFileId id, ioPath path, std::uintmax_t size) : m_id(id), m_path(std::move(path)), m_size(size) {}

    ModelFileId GetModelFileId() const override { return m_id; }
    ioPath GetPath() const override { return m_path; }
    std::uintmax_t GetSize() const override { return m_size; }

private:
    ModelFileId m_id;
    ioPath m_path;
    std::uintmax_t m_size;
};

} // namespace

IDeepNeuralModel::~IDeepNeuralModel() = default;

std::string ModelFile::GetBaseName(ModelFileId id)
{
    // For example, id 17 gives "model_17" and id -7 gives "model_-7".
    return "model_" + std::to_string(id);
}

} // namespace Neural

DeepNeuralFactory::DeepNeuralFactory(ioPath folder) : m_folder(std::move(folder)) {}

DeepNeuralFactory::~DeepNeuralFactory() = default;

std::shared_ptr<const Neural::IDeepNeuralModel> DeepNeuralFactory::Create(Neural::ModelFileId id) const
{
    const ioPath path = GetFullPath(id);
    std::error_code error;
    const std::filesystem::path file = std::filesystem::u8path(path.utf8string());
    // The error_code overload does not throw: a failed status check yields false, so both an
    // unreadable entry and a directory with this name are reported as missing.
    if (!std::filesystem::is_regular_file(file, error))
        TARSEL_THROW("The neural model file " + path.utf8string() + " is missing");
    const std::uintmax_t size = std::filesystem::file_size(file, error);
    // On failure, file_size returns static_cast<uintmax_t>(-1); this check keeps that value out of
    // the model.
    if (error)
        TARSEL_THROW("The neural model file " + path.utf8string() + " cannot be read: " + error.message());
    return std::make_shared<Neural::FileModel>(id, path, size);
}

ioPath DeepNeuralFactory::GetFullExistingPath(Neural::ModelFileId id) const
{
    ioPath path = GetFullPath(id);
    // An empty path means absent, which callers test with empty().
    return path.exists() ? path : ioPath();
}

ioPath DeepNeuralFactory::GetFullPath(Neural::ModelFileId id) const
{
    return m_folder / Neural::ModelFile::GetBaseName(id);
}

} // namespace Proc
