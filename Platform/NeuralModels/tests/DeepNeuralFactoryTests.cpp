/*
 * Gives each test a fresh folder: mkdtemp makes a unique directory, and a nested folder is created
 * under it. Each test writes the 7-byte file of model 17 and leaves model 19 absent.
 */
#include "Proc/DeepNeuralFactory.h"

#include "Tarsel/Exception.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>

namespace {

class DeepNeuralFactoryTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        std::string pattern = ::testing::TempDir() + "neuralXXXXXX";
        // mkdtemp rewrites the XXXXXX in place, which is why the string's own buffer is passed.
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        m_folder = pattern + "/3/resources/libraries";
        // ASSERT in SetUp stops the test before it runs on a folder that does not exist.
        ASSERT_TRUE(ioPath::create_directories(m_folder));
    }

    ioPath m_folder;
};

TEST_F(DeepNeuralFactoryTest, PathsLieInItsFolderAndOnlyExistingOnesAreFound)
{
    const Proc::DeepNeuralFactory factory(m_folder);
    // The temporary stream is closed at the end of the statement, so the file is complete before
    // the checks.
    std::ofstream(factory.GetFullPath(17).utf8string()) << "weights";

    EXPECT_EQ(factory.GetFullPath(17), m_folder / "model_17");
    EXPECT_EQ(factory.GetFullExistingPath(17), m_folder / "model_17");
    EXPECT_EQ(factory.GetFullPath(19), m_folder / "model_19");
    // The path of model 19 is still computed; only the existing lookup comes back empty.
    EXPECT_TRUE(factory.GetFullExistingPath(19).empty()) << "not downloaded yet";
}

TEST_F(DeepNeuralFactoryTest, CreateLoadsAnExistingModelAndRefusesAMissingOne)
{
    const Proc::DeepNeuralFactory factory(m_folder);
    std::ofstream(factory.GetFullPath(17).utf8string()) << "weights";

    const auto model = factory.Create(17);
    ASSERT_NE(model, nullptr);
    EXPECT_EQ(model->GetModelFileId(), 17);
    EXPECT_EQ(model->GetPath(), m_folder / "model_17");
    // "weights" is 7 characters, and no terminator is written.
    EXPECT_EQ(model->GetSize(), 7u);
    EXPECT_THROW(factory.Create(19), Tarsel::Exception);
}

} // namespace
