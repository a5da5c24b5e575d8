// The graphics probe's reply parser, fed what a terminal (or a user typing
// meanwhile) might send, in pieces cut where the input says. However the
// bytes are cut, the result and the keys are those of the bytes in one
// piece (a reply split across reads is still a reply), and no key byte is
// made up.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "fuzz_input.h"
#include "terminal/graphics_probe.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  vlnoskop::fuzz::Input in(data, size);
  const std::uint8_t cuts = in.Byte();
  const std::string_view bytes = in.Rest();

  vlnoskop::ProbeParser whole;
  whole.Feed(bytes);
  const bool done_before_finish = whole.Done();
  whole.Finish();

  vlnoskop::ProbeParser pieces;
  std::size_t at = 0;
  std::uint32_t state = cuts * 2654435761u + 1;
  while (at < bytes.size()) {
    state = state * 1103515245u + 12345u;
    const std::size_t n = 1 + (state >> 16) % (cuts % 16 + 1);
    pieces.Feed(bytes.substr(at, n));
    at += n;
  }
  if (pieces.Done() != done_before_finish) std::abort();
  pieces.Finish();

  if (!(pieces.Result() == whole.Result())) std::abort();
  if (pieces.Keys() != whole.Keys()) std::abort();
  if (whole.Keys().size() > bytes.size()) std::abort();
  // A sixel or kitty answer counts only with the DA1 reply that ends the probe.
  const vlnoskop::ProbeResult& r = whole.Result();
  if (r.sixel && !r.answered) std::abort();
  return 0;
}
