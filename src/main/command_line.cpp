/*
 * Turns the program's arguments into a CommandLine, or into one message about the first argument
 * that cannot be used. ParseCommandLine walks the list once from left to right; an option that
 * needs a value takes the argument after it, and a refusal ends the walk without a partial result.
 * Scene names go through SceneOfName, so the caller gets the scene to load and not the name that
 * was typed. The usage text and the start-up line are built apart from the parsing.
 */
#include "command_line.h"

#include <charconv>

#include "platform/launch_links.h"

namespace dobon::app_main {
namespace {

// Writes the reason only when there is somewhere to put it, so a null `error` is allowed
// throughout the parser. The callers here ignore the false and return nullopt themselves.
bool Fail(std::string* error, std::string why) {
  if (error) *error = std::move(why);
  return false;
}

// The tools reached only by starting the app in their scene.
struct NamedScene {
  std::string_view name;
  std::string_view scene;
};
constexpr NamedScene kNamedScenes[] = {
    {"cardchecker", "Checker_Out"},
    {"effectchecker", "Checker_In"},
};

}  // namespace

// The match is exact, case included: "cardchecker" gives "Checker_Out", but "Checker_Out" itself
// gives none.
std::optional<std::string> SceneOfName(std::string_view name) {
  for (const NamedScene& each : kNamedScenes)
    if (each.name == name) return std::string(each.scene);
  return std::nullopt;
}

void PrintUsage(std::ostream& out) {
  out << "usage: dobon [--config FILE] [--data-dir DIR] [--link URL] [--frames N] [--unthrottled]\n"
         "             [--headless] [--scene cardchecker|effectchecker]\n"
         "  --config FILE   configuration (default: $DOBON_CONFIG, else config/dev.json)\n"
         "  --data-dir DIR  persistent data folder (default: $XDG_DATA_HOME/dobon)\n"
         "  --link URL      start as if opened through this link (an invitation)\n"
         "  --frames N      run N frames (1 or more), then exit\n"
         "  --unthrottled   run frames back to back, each one display frame of virtual time\n"
         "  --headless      no window and no sound (the default without a display)\n"
         "  --scene NAME    start in a tool after the splash: cardchecker (the card browser)\n"
         "                  or effectchecker (the effect replay)\n";
}

std::optional<CommandLine> ParseCommandLine(const std::vector<std::string_view>& args,
                                            std::string* error) {
  // Starts from the defaults, so an option that is absent keeps its "not given" value; a repeated
  // one overwrites the earlier value.
  CommandLine c;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string_view arg = args[i];
    // The value of `arg`; none (and the error) when it is the last argument.
    auto value = [&]() -> std::optional<std::string_view> {
      // Advancing `i` consumes the value, so the loop's own step lands on the next option. The
      // value is taken whatever it looks like: after `--config --headless` the file name is
      // "--headless".
      if (i + 1 < args.size()) return args[++i];
      Fail(error, std::string(arg) + " needs a value");
      return std::nullopt;
    };
    if (arg == "--help" || arg == "-h") {
      // The walk goes on, so a bad argument after --help still refuses the whole line.
      c.help = true;
    } else if (arg == "--config" || arg == "--data-dir") {
      std::optional<std::string_view> v = value();
      if (!v) return std::nullopt;
      // An empty string in CommandLine means "not given", so an empty name could not be told from
      // a missing option.
      if (v->empty()) {
        Fail(error, std::string(arg) + " needs a name, not an empty value");
        return std::nullopt;
      }
      (arg == "--config" ? c.config : c.data_dir) = std::string(*v);
    } else if (arg == "--link") {
      std::optional<std::string_view> v = value();
      if (!v) return std::nullopt;
      if (!platform::DesktopLaunchLinks::IsAcceptableLink(std::string(*v))) {
        Fail(error, "--link \"" + std::string(*v) + "\" is not a link this app opens");
        return std::nullopt;
      }
      c.link = std::string(*v);
    } else if (arg == "--scene") {
      std::optional<std::string_view> v = value();
      if (!v) return std::nullopt;
      std::optional<std::string> scene = SceneOfName(*v);
      if (!scene) {
        Fail(error, "--scene \"" + std::string(*v) + "\" is not cardchecker or effectchecker");
        return std::nullopt;
      }
      c.scene = std::move(*scene);
    } else if (arg == "--unthrottled") {
      c.unthrottled = true;
    } else if (arg == "--headless") {
      c.headless = true;
    } else if (arg == "--frames") {
      std::optional<std::string_view> v = value();
      if (!v) return std::nullopt;
      // Digits only: no sign (strtoull takes -1 as for ever), nothing past 64 bits.
      std::uint64_t n = 0;
      const auto [end, ec] = std::from_chars(v->data(), v->data() + v->size(), n);
      // from_chars stops at the first character it cannot use, so `end` must reach the end of the
      // text: "5x" yields 5 but stops one short. 18446744073709551616 sets `ec` by overflow, and 0
      // is refused because CommandLine uses it for "until closed".
      if (v->empty() || ec != std::errc() || end != v->data() + v->size() || n == 0) {
        Fail(error, "--frames \"" + std::string(*v) +
                        "\" is not a whole number from 1 to 18446744073709551615");
        return std::nullopt;
      }
      c.frames = n;
    } else {
      Fail(error, "unknown argument \"" + std::string(arg) + "\"");
      return std::nullopt;
    }
  }
  return c;
}

std::string StartLine(const std::string& config, const std::filesystem::path& data_dir) {
  return "dobon: running with the configuration " + config + " and the data folder " +
         data_dir.string() + "; press Ctrl+C to stop";
}

}  // namespace dobon::app_main
