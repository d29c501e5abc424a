#pragma once
// Windows-1251 and UTF-8 without Qt: the one codec between the catalogue's Windows-1251 texts
// and everything else. The window, the CLI, the outfit file and the find query all convert
// through it, so a name written by the program and a name shown by it are the same characters,
// and a typed text reads the same in the window, the summary and the CLI.

#include <string>
#include <string_view>

namespace outfitter {

// Every byte has a character: the one code Windows-1251 leaves free (0x98) stands for U+0098.
std::string Cp1251ToUtf8(std::string_view cp1251);

// The same with the line breaks of a data text (CR LF, or a lone CR) as LF.
std::string Cp1251ToUtf8Lines(std::string_view cp1251);

// A character without a Windows-1251 byte, and a byte that is not valid UTF-8, become '?', as
// text typed into a Windows-1251 program always did. exact, when given, tells whether none did.
std::string Utf8ToCp1251(std::string_view utf8, bool *exact = nullptr);

// Appends the character c as UTF-8.
void AppendUtf8(std::string &out, char32_t c);

// True when text is well-formed UTF-8 (no overlong forms, no surrogates, nothing above U+10FFFF).
bool IsValidUtf8(std::string_view text);

// Lower case for the Latin and Cyrillic letters of Windows-1251, with ё and Ё folded into е,
// so that a search ignores case and does not care which of the two letters was typed.
std::string FoldCp1251(std::string_view cp1251);

// True when the folded cp1251 contains folded (already folded); a search that folds as it goes,
// without a copy of the text, since it runs over the whole catalogue on every keystroke.
bool ContainsFolded(std::string_view cp1251, std::string_view folded);

} // namespace outfitter
