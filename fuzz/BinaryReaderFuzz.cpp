// Drives the binary reader with an arbitrary script of reads over arbitrary bytes and checks that it
// never reads outside them, never resumes after a failure and only returns well-formed UTF-8.

#include <fuzzer/FuzzedDataProvider.h>

#include <cstdint>
#include <cstdlib>
#include <vector>

#include "game/data/BinaryReader.h"
#include "game/tool/Utf8Text.h"

namespace {

void Require(bool condition) {
    if (!condition) {
        std::abort();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider provider(data, size);
    const auto script =
        provider.ConsumeBytes<std::uint8_t>(provider.ConsumeIntegralInRange<std::size_t>(0, 64));
    const auto input = provider.ConsumeRemainingBytes<std::uint8_t>();

    game::BinaryReader reader(input);
    for (const std::uint8_t step : script) {
        const bool failedBefore = reader.Failed();
        const std::size_t before = reader.Position();
        bool ok = false;
        switch (step % 3) {
            case 0:
                ok = reader.ReadInt32().has_value();
                break;
            case 1: {
                const auto text = reader.ReadString();
                ok = text.has_value();
                Require(!text || game::Utf8Text::IsValid(*text));
                break;
            }
            default:
                ok = reader.SkipString();
                break;
        }
        Require(!(failedBefore && ok));
        Require(ok != reader.Failed() || failedBefore);
        Require(reader.Position() <= input.size());
        Require(ok || reader.Position() >= before);
        Require(reader.Position() + reader.Remaining() == input.size());
    }
    return 0;
}
