// The test headers' constants live in one namespace of one binary: an inline constant is a single
// object there, so two headers giving one name two values would merge them into one, and which
// value a test reads would then depend on the build (an optimised build folds the value in, an
// unoptimised one loads the merged object). Every such name is declared by one header only.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>

namespace {

namespace fs = std::filesystem;

/// The statement text with what lies inside braces taken out, so only names remain to be seen.
std::string withoutValues(const std::string& text) {
    std::string out;
    int depth = 0;
    for (char c : text) {
        if (c == '{') {
            if (depth++ == 0) out += '{';
        } else if (c == '}') {
            if (--depth == 0) out += '}';
        } else if (depth == 0) {
            out += c;
        }
    }
    return out;
}

/// The names a header declares as namespace-scope inline constants (statements starting a line
/// with "inline constexpr", possibly over several lines).
std::set<std::string> inlineConstants(const fs::path& header) {
    std::ifstream in(header);
    std::stringstream all;
    all << in.rdbuf();
    const std::string text = all.str();
    std::set<std::string> names;
    static const std::regex name(R"(\b(k[A-Z]\w*)\s*(\{\}|=))");
    for (size_t at = text.find("\ninline constexpr "); at != std::string::npos;
         at = text.find("\ninline constexpr ", at + 1)) {
        const size_t end = text.find(';', at);
        const std::string statement = withoutValues(text.substr(at, end - at));
        for (std::sregex_iterator m(statement.begin(), statement.end(), name), none; m != none; ++m)
            names.insert((*m)[1].str());
    }
    return names;
}

TEST(TestConstantsTest, NoTwoTestHeadersDeclareOneInlineConstant) {
    std::map<std::string, std::string> firstHeader;
    int seen = 0;
    for (const auto& entry : fs::recursive_directory_iterator(fs::path(GP_SOURCE_DIR) / "tests")) {
        if (!entry.is_regular_file() || entry.path().extension() != ".h") continue;
        const std::string header = fs::relative(entry.path(), GP_SOURCE_DIR).string();
        for (const std::string& n : inlineConstants(entry.path())) {
            ++seen;
            auto [it, fresh] = firstHeader.emplace(n, header);
            EXPECT_TRUE(fresh) << n << " is declared in both " << it->second << " and " << header;
        }
    }
    EXPECT_GT(seen, 50) << "the headers' constants were found";
}

}  // namespace
