/*
 * Loads the text table of the chosen language and answers lookups by key, falling back step by
 * step when a text cannot be had. Load picks the table and the fonts, then raises OnLoadLanguage;
 * TableOf caches what ReadTable makes of a file, failures included. Reading a translation also
 * pulls in the English table, because DropMismatchedTexts compares the two. Find walks the tables
 * for GetText and FormatText, and ReportOnce keeps a repeated fault to one log line.
 */
#include "ui/LocalizationManager.h"

#include <filesystem>
#include <vector>

#include "platform/log/Log.h"
#include "platform/resources/Resources.h"
#include "ui/BuiltInEnglish.h"

namespace {

// Where Resources finds the table, for the report; the ".json" file when there is none.
std::string TableFile(const engine::Resources& assets, const std::string& name) {
  const std::filesystem::path base = assets.Root() / std::filesystem::path(name);
  // The first regular file in this order wins; the error code keeps a failed check from throwing.
  for (const char* extension : {"", ".json", ".txt"}) {
    std::filesystem::path candidate = base;
    candidate += extension;
    std::error_code ec;
    if (std::filesystem::is_regular_file(candidate, ec)) return candidate.string();
  }
  std::filesystem::path json = base;
  json += ".json";
  return json.string();
}

std::string JoinFirst(const std::vector<std::string>& items, std::size_t most) {
  std::string joined;
  for (std::size_t i = 0; i < items.size() && i < most; ++i) {
    if (i > 0) joined += ", ";
    joined += items[i];
  }
  // Seven items with a limit of 5 give the first five and " and 2 more".
  if (items.size() > most) joined += fmt::format(" and {} more", items.size() - most);
  return joined;
}

}  // namespace

void LocalizationManager::OnStart() {
  currentLanguage = developmentBuild && useDebugLanguage ? debugLanguage : GetScene().Language();
  Load();
}

void LocalizationManager::TestdDebugLanguage() {
  currentLanguage = debugLanguage;
  Load();
}

void LocalizationManager::Load() {
  const std::string english(DEFAULT_LANGUAGE);
  tableLanguage_ = currentLanguage;
  if (!TableOf(currentLanguage)) {
    tableLanguage_ = english;
    if (currentLanguage != english) {
      ReportOnce(
          "shown in place of " + currentLanguage,
          fmt::format("localization: {} texts are shown in place of {}", english, currentLanguage));
    }
    // Never none: the built-in texts stand in for an English table that cannot be used.
    TableOf(english);
  }
  // The choice follows currentLanguage, not the table in use: a French game that shows English
  // texts for lack of a table still gets the universal fonts.
  if (currentLanguage != english) {
    fontWithoutOutline_ = newUniversalFontWithoutOutline;
    font_ = newUniversalFont;
  } else {
    fontWithoutOutline_ = sceneFontWithoutOutline;
    font_ = sceneFont;
  }
  // Set before the event, so that subscribers filling their labels from it already find the texts.
  languageIsLoad_ = true;
  OnLoadLanguage.Raise();
}

const std::optional<LocalizationTable>& LocalizationManager::TableOf(const std::string& language) {
  // An empty entry is a hit too, so a language whose file failed is not read again on a reload.
  if (const auto found = tables_.find(language); found != tables_.end()) return found->second;
  std::optional<LocalizationTable> table = ReadTable(language);
  if (!table && language == DEFAULT_LANGUAGE) {
    // Screens still read, rather than show nothing or wait for a table that never comes.
    engine::LogWarning("localization: the built-in English texts stand in for {}", EnglishFile());
    // This is a copy, so builtInEnglish_ stays whole; the flag tells Find that searching it again
    // is pointless.
    table = builtInEnglish_;
    englishIsBuiltIn_ = true;
  }
  // Reading a translation calls back here for English and adds that entry first. The returned
  // reference stays valid when other languages are inserted, as unordered_map does not move its
  // values.
  return tables_[language] = std::move(table);
}

std::string LocalizationManager::EnglishFile() const {
  return TableFile(GetScene().Assets(), std::string(TABLES_FOLDER) + std::string(DEFAULT_LANGUAGE));
}

std::optional<LocalizationTable> LocalizationManager::ReadTable(const std::string& language) {
  const engine::Resources& assets = GetScene().Assets();
  const std::string name = std::string(TABLES_FOLDER) + language;
  const std::string file = TableFile(assets, name);
  if (!assets.Exists(name)) {
    ReportOnce(file, fmt::format("localization: no {} table ({})", language, file));
    return std::nullopt;
  }
  // Resources reports unreadable and invalid JSON itself, with the file and the reason.
  const std::optional<nlohmann::json> json = assets.ReadJson(name);
  if (!json) {
    ReportOnce(file, fmt::format("localization: the {} table {} cannot be used", language, file));
    return std::nullopt;
  }
  std::string whyNot;
  std::optional<LocalizationTable> table = LocalizationTable::FromJson(*json, whyNot);
  if (!table) {
    ReportOnce(file, fmt::format("localization: {} cannot be used: {}", file, whyNot));
    return std::nullopt;
  }
  if (!table->Rejected().empty()) {
    engine::LogWarning("localization: {}: {} left out: {}", file, table->Rejected().size(),
                       JoinFirst(table->Rejected(), 5));
  }
  if (table->Size() == 0) {
    ReportOnce(file, fmt::format("localization: {} cannot be used: it holds no texts", file));
    return std::nullopt;
  }
  // Leaving English out ends the recursion: this call asks TableOf for the English table, which
  // comes back through ReadTable.
  if (language != DEFAULT_LANGUAGE) DropMismatchedTexts(language, file, *table);
  return table;
}

void LocalizationManager::DropMismatchedTexts(const std::string& language, const std::string& file,
                                              LocalizationTable& table) {
  const std::optional<LocalizationTable>& english = TableOf(std::string(DEFAULT_LANGUAGE));
  if (!english) return;
  std::vector<std::string> missing;
  std::vector<std::string> mismatched;
  for (const std::string& key : english->Keys()) {
    const std::string* text = table.Find(key);
    if (!text) {
      missing.push_back(key);
    } else if (LocalizationTable::Placeholders(*text) !=
               LocalizationTable::Placeholders(*english->Find(key))) {
      mismatched.push_back(key);
      // Removal makes Find fall through to the English text. A translation with {0} and {1}
      // against an English {0} would ask for an argument the caller may not pass.
      table.Remove(key);
    }
  }
  if (!missing.empty()) {
    engine::LogWarning("localization: {} lacks {} text(s), English stands in: {}", file,
                       missing.size(), JoinFirst(missing, 5));
  }
  if (!mismatched.empty()) {
    engine::LogWarning(
        "localization: {}: {} {} text(s) have other format fields than the English ones, "
        "English stands in: {}",
        file, mismatched.size(), language, JoinFirst(mismatched, 5));
  }
}

const std::string* LocalizationManager::Find(std::string_view field) const {
  // Before the first load there is no table under tableLanguage_, and at() would throw.
  if (!languageIsLoad_) return nullptr;
  if (const std::string* text = tables_.at(tableLanguage_)->Find(field)) return text;
  const auto english = tables_.find(std::string(DEFAULT_LANGUAGE));
  if (english != tables_.end() && english->second) {
    if (const std::string* text = english->second->Find(field)) return text;
  }
  // The English table searched above was already the built-in one.
  if (englishIsBuiltIn_) return nullptr;
  const std::string* builtIn = builtInEnglish_.Find(field);
  if (builtIn) {
    ReportOnce(fmt::format("built-in {}", field),
               fmt::format("localization: {} lacks '{}'; the built-in English text stands in",
                           EnglishFile(), field));
  }
  return builtIn;
}

std::string LocalizationManager::GetText(std::string_view field) const {
  if (const std::string* text = Find(field)) return *text;
  // Before the first load an empty result is expected and goes unreported.
  if (languageIsLoad_) {
    ReportOnce(fmt::format("key {}", field),
               fmt::format("localization: no text for '{}' in any table", field));
  }
  return {};
}

std::string LocalizationManager::FormatText(std::string_view field, fmt::format_args args) const {
  const std::string* text = Find(field);
  if (!text) return GetText(field);
  try {
    return fmt::vformat(*text, args);
  } catch (const fmt::format_error& error) {
    // The table's language is part of the subject, so the same key can be reported again after a
    // switch of language.
    ReportOnce(fmt::format("format {} {}", tableLanguage_, field),
               fmt::format("localization: the {} text of '{}' does not format ({})", tableLanguage_,
                           field, error.what()));
  }
  const auto english = tables_.find(std::string(DEFAULT_LANGUAGE));
  if (english != tables_.end() && english->second) {
    // Equal pointers mean the failed text already came from the English table, where a second try
    // would fail the same way.
    if (const std::string* fallback = english->second->Find(field); fallback && fallback != text) {
      try {
        return fmt::vformat(*fallback, args);
      } catch (const fmt::format_error&) {
        // Reported above for the table in use; the text as written is what is left.
      }
    }
  }
  return *text;
}

void LocalizationManager::ReportOnce(const std::string& subject, const std::string& line) const {
  // insert gives false in second for a subject seen before.
  if (!reported_.insert(subject).second) return;
  engine::LogWarning("{}", line);
}
