#pragma once
// A small C++ source scanner for the build-time checks: it tells comments, string literals
// (ordinary, prefixed and raw) and character literals from code, so a check sees names only
// where the compiler would. Not a preprocessor: macros and adjacent-literal joins are not seen.
#include <cctype>
#include <string>
#include <vector>

namespace scan {

struct Literal {
    std::string text;  ///< the characters between the quotes, escapes resolved to the escaped character
    int line = 0;      ///< 1-based line of its opening quote
};

struct Scanned {
    /// The source with every comment blanked (newlines kept, so lines still count).
    std::string withoutComments;
    /// The same with the insides of string and character literals blanked too: code alone.
    std::string codeOnly;
    std::vector<Literal> literals;
};

namespace detail {

inline bool identifierChar(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '_';
}

/// Start of the identifier-like run that ends just before `end`.
inline size_t runStart(const std::string& s, size_t end) {
    size_t b = end;
    while (b > 0 && identifierChar(s[b - 1])) --b;
    return b;
}

inline void blank(std::string& s, size_t from, size_t to) {
    for (size_t k = from; k < to && k < s.size(); ++k)
        if (s[k] != '\n') s[k] = ' ';
}

}  // namespace detail

inline Scanned scanSource(const std::string& src) {
    using detail::blank;
    Scanned out{src, src, {}};
    int line = 1;
    auto countLines = [&](size_t from, size_t to) {
        for (size_t k = from; k < to && k < src.size(); ++k)
            if (src[k] == '\n') ++line;
    };
    size_t i = 0;
    while (i < src.size()) {
        char c = src[i];
        if (src.compare(i, 2, "//") == 0) {
            size_t end = src.find('\n', i);
            if (end == std::string::npos) end = src.size();
            blank(out.withoutComments, i, end);
            blank(out.codeOnly, i, end);
            i = end;
        } else if (src.compare(i, 2, "/*") == 0) {
            size_t end = src.find("*/", i + 2);
            end = end == std::string::npos ? src.size() : end + 2;
            blank(out.withoutComments, i, end);
            blank(out.codeOnly, i, end);
            countLines(i, end);
            i = end;
        } else if (c == '"') {
            // A raw literal: R"delim( ... )delim", also with a u8, u, U or L prefix.
            size_t word = detail::runStart(src, i);
            std::string prefix = src.substr(word, i - word);
            bool raw = prefix == "R" || prefix == "u8R" || prefix == "uR" || prefix == "UR" || prefix == "LR";
            size_t open = raw ? src.find('(', i + 1) : std::string::npos;
            Literal lit{"", line};
            size_t end;
            if (raw && open != std::string::npos && open - i - 1 <= 16) {
                std::string close = ")" + src.substr(i + 1, open - i - 1) + "\"";
                size_t stop = src.find(close, open + 1);
                if (stop == std::string::npos) stop = src.size();
                lit.text = src.substr(open + 1, stop - open - 1);
                end = std::min(src.size(), stop + close.size());
            } else {
                size_t j = i + 1;
                for (; j < src.size() && src[j] != '"' && src[j] != '\n'; ++j) {
                    if (src[j] == '\\' && j + 1 < src.size()) ++j;
                    lit.text += src[j];
                }
                end = std::min(src.size(), j + 1);
            }
            blank(out.codeOnly, i + 1, end - 1);
            countLines(i, end);
            out.literals.push_back(std::move(lit));
            i = end;
        } else if (c == '\'') {
            // A digit separator (1'000'000) when the run before it is a number; else a character
            // literal, maybe with a prefix (u8'a'), so that '"' opens no string.
            size_t word = detail::runStart(src, i);
            if (word < i && std::isdigit(static_cast<unsigned char>(src[word])) != 0) {
                ++i;
                continue;
            }
            size_t j = i + 1;
            while (j < src.size() && src[j] != '\'' && src[j] != '\n') j += src[j] == '\\' ? 2 : 1;
            size_t end = std::min(src.size(), j + 1);
            blank(out.codeOnly, i + 1, end - 1);
            countLines(i, end);
            i = end;
        } else {
            if (c == '\n') ++line;
            ++i;
        }
    }
    return out;
}

}  // namespace scan
