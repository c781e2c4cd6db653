// Finding the web addresses of a news body, next to one pass of the standard library over the
// same bytes (a copy and a search for every scheme), so that the finder stays linear however the
// body is made: a long run of schemes without a dot used to be rescanned from every start.
#include <benchmark/benchmark.h>

#include <string>
#include <string_view>

#include "home/news_link_text.h"

namespace {

std::string Repeated(std::string_view piece, std::size_t size) {
  std::string body;
  while (body.size() < size) body += piece;
  body.resize(size);
  return body;
}

std::string Body(int kind, std::size_t size) {
  return kind == 0 ? Repeated("https://", size)
                   : Repeated("お知らせ https://example.com/news?id=12 をご覧ください。\n", size);
}

void BM_Linkify(benchmark::State& state) {
  const std::string body = Body(static_cast<int>(state.range(0)), state.range(1));
  for (auto _ : state) {
    std::vector<std::string> links;
    benchmark::DoNotOptimize(dobon::home::NewsLinkText::Linkify(body, &links));
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * body.size()));
}

void BM_CopyAndFindSchemes(benchmark::State& state) {
  const std::string body = Body(static_cast<int>(state.range(0)), state.range(1));
  for (auto _ : state) {
    std::string out;
    std::size_t found = 0;
    for (std::size_t at = body.find("http"); at != std::string::npos;
         at = body.find("http", at + 1)) {
      ++found;
    }
    out.append(body);
    benchmark::DoNotOptimize(found);
    benchmark::DoNotOptimize(out);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * body.size()));
}

// Bodies: 0 schemes without a dot, 1 prose with links; 4 KiB and 128 KiB.
BENCHMARK(BM_Linkify)->ArgsProduct({{0, 1}, {4 << 10, 128 << 10}});
BENCHMARK(BM_CopyAndFindSchemes)->ArgsProduct({{0, 1}, {4 << 10, 128 << 10}});

}  // namespace
