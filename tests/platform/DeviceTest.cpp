/*
 * Checks how the device's language and the default data folder are derived from text and
 * environment variables. LanguageFromLocale is tested on plain strings, while DeviceLanguage and
 * DefaultDataDir are called with the variables set for each case. The tables hold the rules: which
 * variable wins, what counts as unset and what the fallback is.
 */
#include "platform/resources/Device.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "support/ScopedEnv.h"

namespace engine {
namespace {

using testing_support::ScopedEnv;

TEST(LanguageFromLocaleTest, MapsLocaleStringsToLanguages) {
  struct Case {
    const char* locale;
    const char* language;
  };
  // Codeset and modifier do not change the result, as de_DE@euro shows; case is ignored, and a
  // hyphen works like an underscore. For Chinese the script outranks the region: zh-Hant-CN is
  // traditional although zh_CN is simplified. The language part must match as a whole, so "fra" is
  // not taken for "fr".
  const Case cases[] = {
      {"en_US.UTF-8", "English"},
      {"fr_FR.UTF-8", "French"},
      {"fr_CA", "French"},
      {"de_DE@euro", "German"},
      {"es_MX.utf8", "Spanish"},
      {"pt_BR", "Portuguese"},
      {"pt_PT.UTF-8", "Portuguese"},
      {"it_IT", "Italian"},
      {"ru_RU.KOI8-R", "Russian"},
      {"tr_TR", "Turkish"},
      {"ja_JP.eucJP", "Japanese"},
      {"ko_KR.UTF-8", "Korean"},
      {"nl_BE", "Dutch"},
      {"pl_PL", "Polish"},
      {"sv_SE", "Swedish"},
      {"ar_EG.UTF-8", "Arabic"},
      {"uk_UA", "Ukrainian"},
      {"nb_NO", "Norwegian"},
      {"fil_PH", "Filipino"},
      {"FR_fr", "French"},
      {"pt-BR", "Portuguese"},
      {"de", "German"},
      // Chinese splits on region or script.
      {"zh_CN.UTF-8", "ChineseSimplified"},
      {"zh_SG", "ChineseSimplified"},
      {"zh", "ChineseSimplified"},
      {"zh_TW.UTF-8", "ChineseTraditional"},
      {"zh_HK", "ChineseTraditional"},
      {"zh_MO", "ChineseTraditional"},
      {"zh_Hant", "ChineseTraditional"},
      {"zh-Hant-CN", "ChineseTraditional"},
      {"zh_Hans_HK", "ChineseSimplified"},
      // Everything we cannot name falls back to English.
      {"", "English"},
      {"C", "English"},
      {"C.UTF-8", "English"},
      {"POSIX", "English"},
      {"xx_YY", "English"},
      {"_", "English"},
      {"@", "English"},
      {"fra_FR", "English"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(LanguageFromLocale(c.locale), c.language) << "locale '" << c.locale << "'";
  }
}

TEST(DeviceLanguageTest, TakesTheFirstSetVariableInPosixOrder) {
  struct Case {
    std::optional<std::string> all;
    std::optional<std::string> messages;
    std::optional<std::string> lang;
    const char* language;
  };
  // An empty variable counts as unset and the search moves on, but "C" is a value: with LC_ALL=C
  // the answer is English even though LC_MESSAGES says fr_FR.
  const Case cases[] = {
      {"de_DE.UTF-8", "fr_FR.UTF-8", "ja_JP.UTF-8", "German"},
      {std::nullopt, "fr_FR.UTF-8", "ja_JP.UTF-8", "French"},
      {"", "fr_FR.UTF-8", "ja_JP.UTF-8", "French"},
      {std::nullopt, std::nullopt, "ja_JP.UTF-8", "Japanese"},
      {"", "", "zh_TW", "ChineseTraditional"},
      {"C", "fr_FR", "ja_JP", "English"},
      {std::nullopt, std::nullopt, std::nullopt, "English"},
  };
  for (const auto& c : cases) {
    // All three are set or cleared in each pass, so the locale of the machine running the tests
    // cannot decide a case.
    const ScopedEnv all("LC_ALL", c.all);
    const ScopedEnv messages("LC_MESSAGES", c.messages);
    const ScopedEnv lang("LANG", c.lang);
    EXPECT_EQ(DeviceLanguage(), c.language) << "LC_ALL=" << c.all.value_or("(unset)")
                                            << " LC_MESSAGES=" << c.messages.value_or("(unset)")
                                            << " LANG=" << c.lang.value_or("(unset)");
  }
}

TEST(DefaultDataDirTest, FollowsXdgThenHome) {
  struct Case {
    std::optional<std::string> xdg;
    std::optional<std::string> home;
    const char* expected;
  };
  // An absolute XDG_DATA_HOME wins and needs no HOME. An empty or relative one is passed over for
  // .local/share under HOME, and with neither usable the folder is relative to the working
  // directory.
  const Case cases[] = {
      {"/data/xdg", "/home/player", "/data/xdg/springshot"},
      {std::nullopt, "/home/player", "/home/player/.local/share/springshot"},
      {"", "/home/player", "/home/player/.local/share/springshot"},
      // A relative XDG_DATA_HOME is not allowed by the XDG rules.
      {"relative/xdg", "/home/player", "/home/player/.local/share/springshot"},
      {"/data/xdg", std::nullopt, "/data/xdg/springshot"},
      {std::nullopt, std::nullopt, "./springshot-data"},
      {"", "", "./springshot-data"},
  };
  for (const auto& c : cases) {
    // Both objects live for one pass of the loop, and DefaultDataDir must be called while they do.
    const ScopedEnv xdg("XDG_DATA_HOME", c.xdg);
    const ScopedEnv home("HOME", c.home);
    EXPECT_EQ(DefaultDataDir(), std::filesystem::path(c.expected))
        << "XDG_DATA_HOME=" << c.xdg.value_or("(unset)") << " HOME=" << c.home.value_or("(unset)");
  }
}

}  // namespace
}  // namespace engine
