/*
 * Writes the study's cells as CSV and as JSON lines, and reads the JSON lines back. Both writers
 * pass their fractional values through the same six-digit formatting, so the two files agree on
 * every number. The reader insists on a row's main fields, fills in defaults for the others, and
 * drops a line it cannot use without giving up the file.
 */
#include "app/simulate/SummaryTables.h"

#include <fstream>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

namespace simulate {

namespace {

// Six significant digits: the same numbers always print the same.
std::string Number(double value) {
  return fmt::format("{:.6g}", value);
}

// Quotes a field only when a comma, quote or newline would break the row; inner quotes are
// doubled, so 5" ball becomes "5"" ball".
std::string CsvField(const std::string& text) {
  if (text.find_first_of(",\"\n") == std::string::npos) return text;
  std::string quoted = "\"";
  for (char c : text) {
    if (c == '"') quoted += '"';
    quoted += c;
  }
  return quoted + "\"";
}

// Goes through the text and back so that JSON prints the short form: a float skill of 0.7 widens
// to about 0.699999988 and is written as 0.7.
double Rounded(double value) {
  return std::stod(Number(value));
}

}  // namespace

std::string SummaryCsv(const std::vector<CellSummary>& cells, const StudyInfo& info) {
  std::string text = fmt::format("# command: {}\n# build: {}\n", info.commandLine, info.build);
  // The 18 names must stay in the order of the arguments of the row format below; nothing checks
  // one against the other.
  text +=
      "cohort,skill,level,games,attempts,wins,win_rate,win_rate_low,win_rate_high,"
      "length_median,length_q1,length_q3,throws,goals,score,interstitials_per_hour,"
      "rewarded_per_hour,first_interstitial\n";
  for (const CellSummary& c : cells) {
    // The last field is left empty when no interstitial was shown, which keeps that apart from one
    // shown at second 0.
    text += fmt::format("{},{},{},{},{},{},{},{},{},{},{},{},{},{},{},{},{},{}\n",
                        CsvField(c.cohort), Number(c.skill), c.level, c.games, c.attempts, c.wins,
                        Number(c.winRate), Number(c.winRateInterval.low),
                        Number(c.winRateInterval.high), Number(c.lengthMedian), Number(c.lengthQ1),
                        Number(c.lengthQ3), Number(c.throws), Number(c.goals), Number(c.score),
                        Number(c.interstitialsPerHour), Number(c.rewardedPerHour),
                        c.firstInterstitial ? Number(*c.firstInterstitial) : "");
  }
  return text;
}

// ordered_json keeps the keys in the order written here, and dump() without an indent puts each
// object on a single line, which the line-by-line reader relies on.
std::string SummaryJsonLines(const std::vector<CellSummary>& cells, const StudyInfo& info) {
  std::string text =
      nlohmann::ordered_json{{"study", {{"command", info.commandLine}, {"build", info.build}}}}
          .dump() +
      "\n";
  for (const CellSummary& c : cells) {
    nlohmann::ordered_json line = {{"cohort", c.cohort},
                                   {"skill", Rounded(c.skill)},
                                   {"level", c.level},
                                   {"games", c.games},
                                   {"attempts", c.attempts},
                                   {"wins", c.wins},
                                   {"winRate", Rounded(c.winRate)},
                                   {"winRateLow", Rounded(c.winRateInterval.low)},
                                   {"winRateHigh", Rounded(c.winRateInterval.high)},
                                   {"lengthMedian", Rounded(c.lengthMedian)},
                                   {"lengthQ1", Rounded(c.lengthQ1)},
                                   {"lengthQ3", Rounded(c.lengthQ3)},
                                   {"throws", Rounded(c.throws)},
                                   {"goals", Rounded(c.goals)},
                                   {"score", Rounded(c.score)},
                                   {"interstitialsPerHour", Rounded(c.interstitialsPerHour)},
                                   {"rewardedPerHour", Rounded(c.rewardedPerHour)},
                                   {"firstInterstitial", nullptr}};
    // Replaces the null in place, so the key is present in each row whether or not there is a
    // value.
    if (c.firstInterstitial) line["firstInterstitial"] = Rounded(*c.firstInterstitial);
    text += line.dump() + "\n";
  }
  return text;
}

// None means the file did not open; a file that opens but holds no usable row gives an empty list.
std::optional<std::vector<CellSummary>> ReadSummaryJsonLines(const std::filesystem::path& file) {
  std::ifstream in(file);
  if (!in) return std::nullopt;
  std::vector<CellSummary> cells;
  std::string text;
  while (std::getline(in, text)) {
    // With exceptions turned off, bad JSON or a blank line comes back as a discarded value, which
    // the next check skips along with the "study" header.
    const nlohmann::json line = nlohmann::json::parse(text, nullptr, false);
    if (line.is_discarded() || !line.is_object() || line.contains("study")) continue;
    // at() throws when a key is missing, while value() then takes its default; a value of the
    // wrong type throws in both.
    try {
      CellSummary c;
      c.cohort = line.at("cohort").get<std::string>();
      c.skill = line.at("skill").get<float>();
      c.level = line.at("level").get<int>();
      c.games = line.value("games", 0);
      c.attempts = line.at("attempts").get<int>();
      c.wins = line.at("wins").get<int>();
      c.winRate = line.at("winRate").get<double>();
      c.winRateInterval = {line.at("winRateLow").get<double>(),
                           line.at("winRateHigh").get<double>()};
      c.lengthMedian = line.at("lengthMedian").get<double>();
      // Without quartiles the median stands in for both, so the spread shows as zero width rather
      // than reaching down to 0.
      c.lengthQ1 = line.value("lengthQ1", c.lengthMedian);
      c.lengthQ3 = line.value("lengthQ3", c.lengthMedian);
      c.throws = line.value("throws", 0.0);
      c.goals = line.value("goals", 0.0);
      c.score = line.value("score", 0.0);
      c.interstitialsPerHour = line.value("interstitialsPerHour", 0.0);
      c.rewardedPerHour = line.value("rewardedPerHour", 0.0);
      // contains() has to come first, as [] on a const object must not be given a missing key. The
      // type check lets null stay as no value.
      if (line.contains("firstInterstitial") && line["firstInterstitial"].is_number())
        c.firstInterstitial = line["firstInterstitial"].get<double>();
      // Reached only when the whole row was read, so no half-filled cell is returned.
      cells.push_back(std::move(c));
    } catch (const nlohmann::json::exception&) {
      continue;  // a row of another shape: skipped
    }
  }
  return cells;
}

}  // namespace simulate
