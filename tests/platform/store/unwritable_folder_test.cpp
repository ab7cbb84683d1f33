// A data folder or a save the game may not write: the open says so at once, in one error naming the folder
// or file and the system's reason, and changes nothing. Run in a child process that is not root (root may
// write anywhere), so the folder's permissions hold.
#include "platform/store/key_value_store.h"
#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

// The error KeyValueStore::Open(file) throws as a user without root, or "opened" when it does not throw.
std::string OpenErrorAsUser(const fs::path& file) {
    int pipeEnds[2];
    if (::pipe(pipeEnds) != 0) {
        return "no pipe";
    }
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(pipeEnds[0]);
        std::string result = "opened";
        if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) {
            result = "cannot leave root";
        } else {
            try {
                KeyValueStore::Open(file);
            } catch (const StoreError& error) {
                result = error.what();
            }
        }
        (void)!::write(pipeEnds[1], result.data(), result.size());
        ::_exit(0);
    }
    ::close(pipeEnds[1]);
    std::string result;
    std::array<char, 512> buffer;
    for (ssize_t got; (got = ::read(pipeEnds[0], buffer.data(), buffer.size())) > 0;) {
        result.append(buffer.data(), static_cast<std::size_t>(got));
    }
    ::close(pipeEnds[0]);
    ::waitpid(child, nullptr, 0);
    return result;
}

class UnwritableFolderTest : public testing::Test {
protected:
    void SetUp() override {
        // The child that is no longer root must still reach the folder.
        ::chmod(temp.Path().c_str(), 0755);
        fs::create_directory(folder);
    }
    void TearDown() override { ::chmod(folder.c_str(), 0755); }

    TempDir temp;
    fs::path folder = temp.Path() / "data";
};

TEST_F(UnwritableFolderTest, AFolderWithoutWriteAccessIsNamedAsSuch) {
    ::chmod(folder.c_str(), 0555);
    const std::string error = OpenErrorAsUser(folder / "save.db");
    EXPECT_NE(error.find("the data folder " + folder.string() + " cannot be written: Permission denied"),
              std::string::npos)
        << error;
    EXPECT_FALSE(fs::exists(folder / "save.db"));
}

TEST_F(UnwritableFolderTest, ASaveWithoutWriteAccessIsNamedAsSuchAndKept) {
    ::chmod(folder.c_str(), 0777);
    {
        KeyValueStore store = KeyValueStore::Open(folder / "save.db");
        store.Set("PLAYER_MONEY", "int", "250");
    }
    const std::vector<std::uint8_t> before = ReadFileBytes(folder / "save.db");
    ::chmod((folder / "save.db").c_str(), 0444);
    const std::string error = OpenErrorAsUser(folder / "save.db");
    EXPECT_NE(error.find("save.db: the save cannot be written: Permission denied"), std::string::npos)
        << error;
    EXPECT_EQ(ReadFileBytes(folder / "save.db"), before);
}

} // namespace
