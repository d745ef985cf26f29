// Writes a terminal folder for the employee and template import benchmark:
// DIR/disk/KVQ000/YGDATA.KVQ with COUNT employees, and GETTEPT0.kvq and
// GETTEPT1.kvq with a template record for each of them, as a terminal writes
// them (blocks of two escaped frames with their checksums).
//
//   make_employee_disk DIR [COUNT]
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

// One frame in stored form: payload and checksum, escaped, with delimiters.
std::string frame(unsigned seed, int length)
{
    std::string decoded;
    unsigned sum = 0;
    for (int i = 0; i < length; ++i) {
        seed = seed * 1103515245u + 12345u;
        const unsigned char byte = (seed >> 16) & 0xFF;
        decoded += char(byte);
        sum += byte;
    }
    decoded += char((sum >> 8) & 0xFF);
    decoded += char(sum & 0xFF);
    std::string stored(1, char(0xC0));
    for (const char c : decoded) {
        if (c == char(0xC0))
            stored += "\xDB\xDC";
        else if (c == char(0xDB))
            stored += "\xDB\xDD";
        else
            stored += c;
    }
    return stored + char(0xC0);
}

} // namespace

int main(int argc, char *argv[])
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: make_employee_disk DIR [COUNT]\n");
        return 2;
    }
    const std::filesystem::path folder = std::filesystem::path(argv[1]) / "disk" / "KVQ000";
    const long count = argc > 2 ? std::atol(argv[2]) : 10000;
    if (count <= 0 || count > 999999) {
        std::fprintf(stderr, "make_employee_disk: COUNT must be 1 to 999999\n");
        return 2;
    }
    std::filesystem::create_directories(folder);
    FILE *employees = std::fopen((folder / "YGDATA.KVQ").c_str(), "wb");
    FILE *first = std::fopen((folder / "GETTEPT0.kvq").c_str(), "wb");
    FILE *second = std::fopen((folder / "GETTEPT1.kvq").c_str(), "wb");
    if (!employees || !first || !second) {
        std::perror("make_employee_disk");
        return 1;
    }
    for (long n = 1; n <= count; ++n) {
        // "张三" and a number: a GBK name as the terminal writes it.
        std::fprintf(employees, "(ygdata,%06ld,\xD5\xC5\xC8\xFD%ld,%ld,%04ld,%ld)\r\n", n, n % 1000, n % 20, n % 10000, n % 2);
        for (FILE *file : {first, second}) {
            const unsigned seed = unsigned(n) * (file == first ? 2u : 3u);
            const std::string block = frame(seed, 180) + frame(seed + 1, 180);
            // Six digits fill the 8 bytes the importer looks back for the
            // brackets, so no byte of the previous block can be taken for one.
            std::fprintf(file, "[%06ld](cmd,gettemplet,start)\r\n", n);
            std::fwrite(block.data(), 1, block.size(), file);
            std::fputs("\r\n", file);
        }
    }
    std::fclose(employees);
    std::fclose(first);
    std::fclose(second);
    return 0;
}
