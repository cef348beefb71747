// Fuzz harness: the integer text rule against a slow reference of the same
// rule written another way (a regular expression and 128-bit arithmetic).
// Both must accept and reject the same texts and agree on every value.

#include "IntegerReference.h"
#include "IntegerText.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *AData, std::size_t ASize)
{
    const std::string VText(reinterpret_cast<const char *>(AData), ASize);
    const std::optional<std::int32_t> VActual = TryStrToInt(VText);
    const std::optional<std::int32_t> VExpected = ReferenceStrToInt(VText);
    if (VActual != VExpected) {
        std::fprintf(stderr, "\"%s\": TryStrToInt says %s%d, the reference %s%d\n", VText.c_str(),
                     VActual ? "" : "invalid ", VActual.value_or(0), VExpected ? "" : "invalid ",
                     VExpected.value_or(0));
        std::abort();
    }
    return 0;
}
