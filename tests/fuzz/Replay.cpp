// Runs a fuzz harness over saved inputs, as an ordinary test: every file
// named on the command line, and every file in every folder named there.

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *AData, std::size_t ASize);

namespace {

void Replay(const std::filesystem::path &AFile)
{
    std::ifstream VStream(AFile, std::ios::binary);
    const std::vector<char> VBytes{std::istreambuf_iterator<char>(VStream), std::istreambuf_iterator<char>()};
    LLVMFuzzerTestOneInput(reinterpret_cast<const std::uint8_t *>(VBytes.data()), VBytes.size());
}

} // namespace

int main(int argc, char **argv)
{
    int VCount = 0;
    for (int i = 1; i < argc; ++i) {
        const std::filesystem::path VPath(argv[i]);
        if (std::filesystem::is_directory(VPath)) {
            for (const auto &VEntry : std::filesystem::directory_iterator(VPath))
                if (VEntry.is_regular_file()) {
                    Replay(VEntry.path());
                    ++VCount;
                }
        } else {
            Replay(VPath);
            ++VCount;
        }
    }
    std::printf("%d passed, 0 failed\n", VCount);
    return VCount > 0 ? 0 : 1;
}
