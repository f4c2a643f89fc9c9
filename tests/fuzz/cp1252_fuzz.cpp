// Windows-1252 both ways: every byte text survives UTF-8 and back, and a
// UTF-8 text is taken only in its one proper form (no overlong form, no
// surrogate), so what from_utf8 takes comes back as the same bytes.

#include <cstdint>
#include <string>

#include "core/cp1252.h"
#include "tests/fuzz/fuzz_check.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);

  const std::string utf8 = core::to_utf8(bytes);
  const auto back = core::from_utf8(utf8);
  FUZZ_CHECK(back.has_value() && *back == bytes);

  if (const auto taken = core::from_utf8(bytes)) {
    FUZZ_CHECK(core::to_utf8(*taken) == bytes);
    FUZZ_CHECK(core::w1252(bytes) == *taken);
  }
  for (unsigned char byte : bytes) {
    const auto again = core::unicode_to_cp1252(core::cp1252_to_unicode(byte));
    FUZZ_CHECK(again.has_value() && *again == byte);
  }
  return 0;
}
