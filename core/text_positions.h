#pragma once
// Fields of a description are taken by character position, counted from 1.
// A field that runs past the end of a short text holds the characters that
// exist there, possibly none.

#include <cstddef>
#include <string>
#include <string_view>

namespace core {

// Characters `from` to `to` (counted from 1) of a text, as many as exist;
// empty when `from` is 0, past the end, or after `to`.
std::string chars(std::string_view text, std::size_t from, std::size_t to);

// Characters `from` (counted from 1) to the end; empty past the end.
std::string chars_from(std::string_view text, std::size_t from);

}  // namespace core
