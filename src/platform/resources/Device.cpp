/*
 * Works out from the environment and /proc/self/exe where the player's data goes, which program is
 * running and which language to use. Failures come back as ordinary values: a relative folder, an
 * empty path or "English". For the language, DeviceLanguage picks one variable and hands it to
 * LanguageFromLocale, which splits it with LocaleParts and looks the first part up in a table.
 */
#include "platform/resources/Device.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <iterator>
#include <system_error>
#include <utility>
#include <vector>

namespace engine {
namespace {

// An unset variable and one set to nothing both come back empty, so callers need one test. The
// view points into the environment's own storage and holds only while that variable is unchanged.
std::string_view Environment(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr ? std::string_view(value) : std::string_view();
}

std::string Lowercase(std::string_view text) {
  std::string result(text);
  // std::tolower is undefined for negative values, hence the unsigned char parameter.
  std::transform(result.begin(), result.end(), result.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return result;
}

// Splits "zh_Hant_TW" or "pt-BR" into its lowercase parts.
std::vector<std::string> LocaleParts(std::string_view locale) {
  // Encoding (".UTF-8") and modifier ("@euro") say nothing about the language, except a script.
  std::string_view modifier;
  // The modifier follows the encoding, so it must be taken first: cutting "zh_TW.UTF-8@hant" at
  // the dot would lose "hant".
  if (const auto at = locale.find('@'); at != std::string_view::npos) {
    modifier = locale.substr(at + 1);
    locale = locale.substr(0, at);
  }
  if (const auto dot = locale.find('.'); dot != std::string_view::npos) {
    locale = locale.substr(0, dot);
  }
  std::vector<std::string> parts;
  std::size_t start = 0;
  // With <= an empty locale still yields one empty part, so the result always has a front. "zh_TW"
  // gives "zh" (start becomes 3), then "tw" (start becomes 6, past the size of 5).
  while (start <= locale.size()) {
    const std::size_t end = std::min(locale.find_first_of("_-", start), locale.size());
    parts.push_back(Lowercase(locale.substr(start, end - start)));
    start = end + 1;
  }
  if (!modifier.empty()) parts.push_back(Lowercase(modifier));
  return parts;
}

// Keys must be lowercase, because they are compared with lowercased parts.
constexpr std::pair<std::string_view, std::string_view> kLanguages[] = {
    {"ar", "Arabic"},     {"bg", "Bulgarian"},  {"ca", "Catalan"},   {"cs", "Czech"},
    {"da", "Danish"},     {"de", "German"},     {"el", "Greek"},     {"en", "English"},
    {"es", "Spanish"},    {"fa", "Persian"},    {"fi", "Finnish"},   {"fil", "Filipino"},
    {"fr", "French"},     {"he", "Hebrew"},     {"hi", "Hindi"},     {"hr", "Croatian"},
    {"hu", "Hungarian"},  {"id", "Indonesian"}, {"it", "Italian"},   {"iw", "Hebrew"},
    {"ja", "Japanese"},   {"ko", "Korean"},     {"ms", "Malay"},     {"nb", "Norwegian"},
    {"nl", "Dutch"},      {"nn", "Norwegian"},  {"no", "Norwegian"}, {"pl", "Polish"},
    {"pt", "Portuguese"}, {"ro", "Romanian"},   {"ru", "Russian"},   {"sk", "Slovak"},
    {"sv", "Swedish"},    {"th", "Thai"},       {"tr", "Turkish"},   {"uk", "Ukrainian"},
    {"vi", "Vietnamese"},
};

}  // namespace

std::filesystem::path DefaultDataDir() {
  // A relative XDG_DATA_HOME is invalid by the XDG rules and is ignored.
  const std::filesystem::path xdg(Environment("XDG_DATA_HOME"));
  if (!xdg.empty() && xdg.is_absolute()) return xdg / "springshot";
  const std::string_view home = Environment("HOME");
  if (!home.empty()) return std::filesystem::path(home) / ".local" / "share" / "springshot";
  return "./springshot-data";
}

std::filesystem::path ExecutablePath() {
  std::error_code ec;
  std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (ec) return {};
  return self;
}

std::string LanguageFromLocale(std::string_view locale) {
  const std::vector<std::string> parts = LocaleParts(locale);
  const std::string& language = parts.front();
  if (language == "zh") {
    const auto has = [&](std::string_view part) {
      return std::find(parts.begin() + 1, parts.end(), part) != parts.end();
    };
    // Script outranks region: "zh_Hans_HK" is simplified although "hk" alone means traditional.
    if (has("hans")) return "ChineseSimplified";
    if (has("hant") || has("tw") || has("hk") || has("mo")) return "ChineseTraditional";
    return "ChineseSimplified";
  }
  const auto found = std::find_if(std::begin(kLanguages), std::end(kLanguages),
                                  [&](const auto& entry) { return entry.first == language; });
  return std::string(found != std::end(kLanguages) ? found->second : "English");
}

std::string DeviceLanguage() {
  for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    // The first non-empty value decides even when its language is unknown: LC_ALL=C gives English
    // whatever LANG says.
    const std::string_view value = Environment(variable);
    if (!value.empty()) return LanguageFromLocale(value);
  }
  return "English";
}

}  // namespace engine
