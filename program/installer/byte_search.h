// A fast search for a byte string in a buffer, for scanning whole executables.
#pragma once

#include <cstddef>
#include <string_view>

// The first occurrence of needle in the size bytes at haystack, or nullptr. An empty needle
// is found nowhere.
const char* FindBytes(const char* haystack, std::size_t size, std::string_view needle);

// The same search as on a processor without AVX2, so that both ways can be tested anywhere.
const char* FindBytesBaseline(const char* haystack, std::size_t size, std::string_view needle);
