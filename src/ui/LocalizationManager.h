#pragma once
// Owns the screen texts of the language the game runs in and the fonts that language needs.
//
// At its first frame it picks the language (the scene's, which is the device's unless the command
// line overrides it; in a development build the debug language when that is switched on), loads
// that language's table from "Localization/<Language>" (English when there is none or it cannot be
// used), switches to the universal fonts for every language but English, and raises
// OnLoadLanguage. Consumers fill their texts at once when LanguageIsLoad() is true, otherwise on
// OnLoadLanguage; the event is raised again on every reload.
//
// Content never stops the game: a table that is missing, malformed or holds no texts is reported
// once, with its file and the reason, and English stands in (for English, the built-in English
// texts); a text a translation lacks, or whose format fields differ from the English ones, is
// the English text, and one the English table lacks the built-in one; a key no table has reads
// as "".

#include <fmt/format.h>

#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>

#include "core/SceneSingleton.h"
#include "platform/scene/Event.h"
#include "ui/BuiltInEnglish.h"
#include "ui/LabelFont.h"
#include "ui/LocalizationTable.h"

class LocalizationManager : public SceneSingleton<LocalizationManager> {
 public:
  static constexpr std::string_view DEFAULT_LANGUAGE = "English";
  static constexpr std::string_view TABLES_FOLDER = "Localization/";

  // Raised when a table has been loaded (at start, and after each TestdDebugLanguage()).
  engine::Event<> OnLoadLanguage;

  // The current table; nullptr until one is loaded.
  const LocalizationTable* Localization() const {
    return LanguageIsLoad() ? &tables_.at(tableLanguage_).value() : nullptr;
  }
  bool LanguageIsLoad() const { return languageIsLoad_; }
  // The language the game runs in; it keeps the device's even when English texts stand in.
  const std::string& CurrentLanguage() const { return currentLanguage; }
  // Whose table the texts come from.
  const std::string& TableLanguage() const { return tableLanguage_; }

  // The fonts the labels are designed with (scene data).
  const LabelFont& DefaultFont() const { return defaultFont; }
  void SetDefaultFont(const LabelFont& font) { defaultFont = font; }
  const LabelFont& DefaultFontWithoutOutline() const { return defaultFontWithoutOutline; }
  void SetDefaultFontWithoutOutline(const LabelFont& font) { defaultFontWithoutOutline = font; }
  // The fonts of the current language; none means the labels keep theirs. Setting one sets the
  // scene's value, which English keeps.
  const std::optional<LabelFont>& Font() const { return font_; }
  void SetFont(std::optional<LabelFont> font) { font_ = sceneFont = font; }
  const std::optional<LabelFont>& FontWithoutOutline() const { return fontWithoutOutline_; }
  void SetFontWithoutOutline(std::optional<LabelFont> font) {
    fontWithoutOutline_ = sceneFontWithoutOutline = font;
  }
  // Used for every language but English.
  const LabelFont& NewUniversalFont() const { return newUniversalFont; }
  void SetNewUniversalFont(const LabelFont& font) { newUniversalFont = font; }
  const LabelFont& NewUniversalFontWithoutOutline() const { return newUniversalFontWithoutOutline; }
  void SetNewUniversalFontWithoutOutline(const LabelFont& font) {
    newUniversalFontWithoutOutline = font;
  }

  // Development override of the language.
  const std::string& DebugLanguage() const { return debugLanguage; }
  void SetDebugLanguage(std::string language) { debugLanguage = std::move(language); }
  bool UseDebugLanguage() const { return useDebugLanguage; }
  void SetUseDebugLanguage(bool use) { useDebugLanguage = use; }
  // Whether this is a development build (the debug language is only used in one).
  bool DevelopmentBuild() const { return developmentBuild; }
  void SetDevelopmentBuild(bool development) { developmentBuild = development; }

  // The text of the key (see the top for the fallbacks).
  std::string GetText(std::string_view field) const;
  // The key's text with its "{0}", "{1}"... fields filled. A text that does not format is
  // reported once and the English one (else the text as written) is used.
  template <class... Args>
  std::string Format(std::string_view field, const Args&... args) const {
    return FormatText(field, fmt::make_format_args(args...));
  }

  // Development control: switch to the debug language and load again.
  void TestdDebugLanguage();

  void OnStart() override;

 private:
  void Load();
  // The language's usable table, read once per run; none when it is missing or malformed.
  const std::optional<LocalizationTable>& TableOf(const std::string& language);
  std::optional<LocalizationTable> ReadTable(const std::string& language);
  // Texts whose format fields differ from the English ones give way to the English texts.
  void DropMismatchedTexts(const std::string& language, const std::string& file,
                           LocalizationTable& table);
  std::string EnglishFile() const;
  const std::string* Find(std::string_view field) const;
  std::string FormatText(std::string_view field, fmt::format_args args) const;
  // Logs the line unless the same subject was reported before in this run.
  void ReportOnce(const std::string& subject, const std::string& line) const;

  LabelFont defaultFontWithoutOutline{false, false};
  LabelFont defaultFont{false, true};
  std::optional<LabelFont> sceneFontWithoutOutline;
  std::optional<LabelFont> sceneFont;
  LabelFont newUniversalFont{true, true};
  LabelFont newUniversalFontWithoutOutline{true, false};
  std::string debugLanguage{DEFAULT_LANGUAGE};
  bool useDebugLanguage = false;
  bool developmentBuild = false;
  std::string currentLanguage{DEFAULT_LANGUAGE};

  std::optional<LabelFont> fontWithoutOutline_;
  std::optional<LabelFont> font_;
  bool languageIsLoad_ = false;
  std::string tableLanguage_{DEFAULT_LANGUAGE};
  std::unordered_map<std::string, std::optional<LocalizationTable>> tables_;
  mutable std::set<std::string, std::less<>> reported_;
  LocalizationTable builtInEnglish_ = BuiltInEnglish::Table();
  bool englishIsBuiltIn_ = false;
};
