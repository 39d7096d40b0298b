// The real program on a key script: menu entry 1 and its framebuffer dump.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include <sys/wait.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

std::string read_file(const fs::path& path) {
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

class pbm_image {
  public:
    explicit pbm_image(std::string data) : data_(std::move(data)) {}
    bool valid() const { return data_.rfind(HEADER, 0) == 0 && data_.size() == HEADER.size() + 80 * 200; }
    bool pixel(int x, int y) const {
        const auto byte = static_cast<unsigned char>(data_[HEADER.size() + static_cast<std::size_t>(y * 80 + x / 8)]);
        return (byte >> (7 - x % 8)) & 1;
    }

  private:
    static inline const std::string HEADER = "P4\n640 200\n";
    std::string data_;
};

}  // namespace

TEST(chart_binary, entry_1_dumps_the_chart) {
    const char* binary = std::getenv("ZORVANTIC_BIN");
    if (binary == nullptr || *binary == '\0') GTEST_SKIP() << "ZORVANTIC_BIN is not set";

    const fs::path dir = fs::temp_directory_path() / ("zorvantic_chart_" + std::to_string(::getpid()));
    fs::create_directories(dir);
    {
        std::ofstream keys(dir / "keys");
        keys << "Ivan\n1/1/90\n8/3/90\n\n";  // name, birth, start, then Enter on entry 1
    }
    const std::string command = std::string("'") + binary + "' --keys '" + (dir / "keys").string() +
                                "' --today 2026-12-22 --dump '" + (dir / "d").string() + "'";
    const int status = std::system(command.c_str());
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 3);  // the keys ran out at the chart's wait

    const std::string text = read_file(dir / "d");
    EXPECT_EQ(text.rfind("mode 6\n", 0), 0u);
    EXPECT_NE(text.find("Графики для    65   дней с  Чтв 1 Мар 1990"), std::string::npos);
    EXPECT_NE(text.find("Любая кнопка-продолжение"), std::string::npos);

    const pbm_image image(read_file(dir / "d.pbm"));
    ASSERT_TRUE(image.valid());
    struct known_pixel {
        int x;
        int y;
        bool set;
    };
    const known_pixel known[] = {
        {30, 0, true},    {30, 1, false},  {309, 112, true},  // month-start markers
        {93, 14, true},   {93, 33, true},  {92, 20, false},   // start-day marker
        {534, 143, true}, {541, 151, true}, {533, 147, false}, {534, 152, false},  // count-2 bar, 26 April
        {10, 159, true},  {11, 167, true},  {10, 168, false},  // legend stroke
        {39, 24, true},   {606, 104, true},                   // baseline dots
    };
    for (const known_pixel& p : known) EXPECT_EQ(image.pixel(p.x, p.y), p.set) << p.x << "," << p.y;

    // The title's first letter, at text row 22 column 18, is a real Г: a
    // font looked up the wrong way draws a box-drawing piece there.
    const char* const letter_g[8] = {".######.", ".##.....", ".##.....", ".##.....",
                                     ".##.....", ".##.....", ".##.....", "........"};
    for (int row = 0; row < 8; ++row) {
        std::string drawn;
        for (int x = 0; x < 8; ++x) drawn += image.pixel(18 * 8 + x, 22 * 8 + row) ? '#' : '.';
        EXPECT_EQ(drawn, letter_g[row]) << "row " << row;
    }
    fs::remove_all(dir);
}
