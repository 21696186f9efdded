/*
 * Checks how names are turned into files below an asset root, how those files are read as text or
 * JSON and listed, which names and contents are refused, and how the root itself is chosen.
 * ResourcesTest writes real files into a temporary root and then asks Resources for them by name.
 * Failures show as empty results plus log lines, so most tests hold a ScopedLogCapture during the
 * calls and count its warnings. ResourcesRootChoiceTest instead creates or removes the candidate
 * folders and looks at which path wins.
 */
#include "platform/resources/Resources.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/log/Log.h"
#include "support/ScopedEnv.h"
#include "support/TempDir.h"

namespace engine {
namespace {

using testing_support::ScopedEnv;
using testing_support::TempDir;

// Counts only lines at warning level; the errors from choosing a root carry ": error: " and are
// looked for separately.
std::size_t WarningCount(const ScopedLogCapture& capture) {
  const auto lines = capture.Lines();
  return static_cast<std::size_t>(std::count_if(lines.begin(), lines.end(), [](const auto& line) {
    return line.find(": warning: ") != std::string::npos;
  }));
}

class ResourcesTest : public ::testing::Test {
 protected:
  // The root sits one level down so that a name escaping it would find real files.
  ResourcesTest() : root_(temp_.Path() / "assets"), resources_(root_) {
    std::filesystem::create_directories(root_);
  }

  // Creates missing parent folders, and `relative` may climb out of the root: "../outside.json"
  // lands beside it. Binary mode keeps the bytes as given, and the temporary stream closes at the
  // end of the statement, so the file is complete before anything reads it.
  void Write(const std::filesystem::path& relative, const std::string& content) const {
    const auto file = root_ / relative;
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << content;
  }

  TempDir temp_;
  std::filesystem::path root_;
  Resources resources_;
};

TEST_F(ResourcesTest, ResolvesNamesToTheExactFileThenJsonThenTxt) {
  Write("levels/one.json", "one as json");
  Write("levels/one.txt", "one as text");
  Write("levels/two.txt", "two as text");
  Write("exact", "no extension");
  Write("exact.json", "exact as json");
  Write("notes.md", "markdown");
  // A folder with the name of a resource is not the resource.
  Write("courts/harbour.json", "court in a file");
  Write("courts/harbour/floor.json", "inside the folder");

  struct Case {
    const char* name;
    std::optional<std::string> text;
  };
  // "levels/one" has no bare file, so .json wins over .txt; "levels/two" falls through to .txt;
  // "exact" stops at the bare file although exact.json exists. "notes" finds nothing because .md
  // is not among the extensions tried, and "levels" is only a folder.
  const Case cases[] = {
      {"levels/one", "one as json"},
      {"levels/one.json", "one as json"},
      {"levels/one.txt", "one as text"},
      {"levels/two", "two as text"},
      {"exact", "no extension"},
      {"notes.md", "markdown"},
      {"courts/harbour", "court in a file"},
      {"courts/harbour/floor", "inside the folder"},
      {"notes", std::nullopt},
      {"levels", std::nullopt},
      {"levels/three", std::nullopt},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(resources_.ReadText(c.name), c.text) << c.name;
    // Exists() has to agree with ReadText() for every name, folders included.
    EXPECT_EQ(resources_.Exists(c.name), c.text.has_value()) << c.name;
  }
}

TEST_F(ResourcesTest, RefusesNamesThatCouldLeaveTheRoot) {
  // A real file next to the root, so a name that got out would return its text instead of failing
  // merely because nothing was there.
  Write("../outside.json", "secret");
  Write("inside/file.json", "\"inside\"");
  const std::string outside = (temp_.Path() / "outside.json").string();
  // Names are judged by their form, not by where they end up: "inside/.." and "./inside/file" stay
  // within the root and are refused all the same. The last one is given its length, 11 + 1 + 4 =
  // 16, to keep the NUL and what follows; cut at the NUL it would be the valid name "inside/file".
  const std::string names[] = {
      outside,
      "../outside",
      "inside/../../outside",
      "inside/..",
      "inside\\file",
      "..\\outside",
      "inside//file",
      "/inside/file",
      "inside/file/",
      "./inside/file",
      "",
      std::string("inside/file\0.png", 16),
  };
  for (const auto& name : names) {
    // A fresh capture for each name, so the count below starts from zero.
    const ScopedLogCapture capture;
    EXPECT_FALSE(resources_.Exists(name)) << name;
    EXPECT_EQ(resources_.ReadText(name), std::nullopt) << name;
    EXPECT_EQ(resources_.ReadJson(name), std::nullopt) << name;
    EXPECT_TRUE(resources_.List(name).empty()) << name;
    // One refusal from each call; a refused name is never also reported as missing.
    EXPECT_EQ(WarningCount(capture), name.empty() ? 3u : 4u) << name;
    EXPECT_TRUE(capture.Contains("refused")) << name;
  }
  // The same folder reached properly still works.
  EXPECT_EQ(resources_.ReadJson("inside/file"), nlohmann::json("inside"));
}

TEST_F(ResourcesTest, MissingFilesWarnOnlyWhenRead) {
  Write("levels/one.json", "{}");
  const ScopedLogCapture quiet;
  EXPECT_FALSE(resources_.Exists("levels/two"));
  EXPECT_TRUE(resources_.List("nowhere").empty());
  EXPECT_EQ(WarningCount(quiet), 0u);

  // Counts from this point on, and the total carries over: the failed ReadText() makes it 1 and
  // the failed ReadJson() makes it 2, so reading JSON adds a single warning of its own.
  const ScopedLogCapture reads;
  EXPECT_EQ(resources_.ReadText("levels/two"), std::nullopt);
  EXPECT_EQ(WarningCount(reads), 1u);
  EXPECT_TRUE(reads.Contains("levels/two"));
  EXPECT_EQ(resources_.ReadJson("levels/two"), std::nullopt);
  EXPECT_EQ(WarningCount(reads), 2u);
}

TEST_F(ResourcesTest, RefusesFilesOverSixteenMebibytes) {
  constexpr std::size_t kLimit = 16u * 1024u * 1024u;
  // The limit is inclusive: 16,777,216 bytes are read and one more is refused.
  Write("at-limit.txt", std::string(kLimit, 'a'));
  Write("over-limit.txt", std::string(kLimit + 1, 'a'));

  const ScopedLogCapture capture;
  const auto atLimit = resources_.ReadText("at-limit");
  ASSERT_TRUE(atLimit.has_value());
  EXPECT_EQ(atLimit->size(), kLimit);
  EXPECT_EQ(WarningCount(capture), 0u);

  EXPECT_EQ(resources_.ReadText("over-limit"), std::nullopt);
  EXPECT_EQ(WarningCount(capture), 1u);
  // The line names the file with its extension, so the name had already been resolved when the
  // size was refused.
  EXPECT_TRUE(capture.Contains("over-limit.txt"));
}

TEST_F(ResourcesTest, ReadsBinaryContentUnchanged) {
  // The length is explicit because of the NUL: 4 + 2 + 3 + 1 + 3 + 1 = 14 bytes. Line-end
  // conversion, stopping at the NUL or insisting on UTF-8 (0xff is never valid there) would each
  // change the result.
  const std::string bytes("line\r\nnul\0end\xff", 14);
  Write("raw.txt", bytes);
  EXPECT_EQ(resources_.ReadText("raw"), bytes);
}

TEST_F(ResourcesTest, ParsesJsonAndReportsBrokenFilesOnce) {
  Write("tuning/ball.json", R"({"bounce": 0.75, "spin": [1, 2, 3], "name": "orange"})");
  Write("tuning/broken.json", R"({"bounce": 0.75,)");
  Write("tuning/notes.txt", "not json at all");

  const ScopedLogCapture capture;
  const auto ball = resources_.ReadJson("tuning/ball");
  ASSERT_TRUE(ball.has_value());
  EXPECT_EQ(ball->at("bounce"), 0.75);
  EXPECT_EQ(ball->at("spin"), nlohmann::json({1, 2, 3}));
  EXPECT_EQ(WarningCount(capture), 0u);

  // One file breaks off after a comma, the other is plain text that ReadJson() reaches through the
  // .txt fallback. Both have to end as an empty result and one warning, not as an exception.
  for (const char* name : {"tuning/broken", "tuning/notes"}) {
    const ScopedLogCapture one;
    EXPECT_EQ(resources_.ReadJson(name), std::nullopt) << name;
    // Fatal, so that front() below is not reached with an empty list.
    ASSERT_EQ(WarningCount(one), 1u) << name;
    EXPECT_TRUE(one.Contains(name)) << name;
    // The line carries the parser's reason, not just "failed".
    EXPECT_TRUE(one.Contains("parse error")) << one.Lines().front();
  }
}

TEST_F(ResourcesTest, BoundsJsonNestingBeforeParsing) {
  // Builds `depth` opening brackets followed by as many closing ones, a valid document of nested
  // arrays.
  const auto nested = [](int depth) {
    return std::string(static_cast<std::size_t>(depth), '[') +
           std::string(static_cast<std::size_t>(depth), ']');
  };
  Write("deep/at-limit.json", nested(128));
  Write("deep/over-limit.json", nested(129));
  Write("deep/hostile.json", nested(1'000'000));
  // Objects count as well as arrays: one brace around 128 brackets makes a depth of 129, one too
  // many.
  Write("deep/objects.json", R"({"a":)" + nested(128) + "}");
  // Brackets inside strings, escaped quotes included, are not nesting.
  Write("deep/in-string.json", R"({"text": "\"[[[[)" + std::string(500, '[') + R"("})");

  const ScopedLogCapture capture;
  EXPECT_TRUE(resources_.ReadJson("deep/at-limit").has_value());
  EXPECT_TRUE(resources_.ReadJson("deep/in-string").has_value());
  EXPECT_EQ(WarningCount(capture), 0u);

  for (const char* name : {"deep/over-limit", "deep/hostile", "deep/objects"}) {
    const ScopedLogCapture one;
    EXPECT_EQ(resources_.ReadJson(name), std::nullopt) << name;
    EXPECT_EQ(WarningCount(one), 1u) << name;
    EXPECT_TRUE(one.Contains(name)) << name;
  }
}

TEST_F(ResourcesTest, ListsNamesWithoutExtensionSorted) {
  Write("levels/b.json", "{}");
  Write("levels/a.txt", "");
  Write("levels/a.json", "{}");
  Write("levels/c", "");
  Write("levels/.c.json.swp", "");
  Write("levels/sub/d.json", "{}");
  Write("top.json", "{}");

  // a.txt and a.json share one name and are listed once, the hidden .c.json.swp is left out, and
  // the folder "sub" is neither listed nor entered.
  EXPECT_EQ(resources_.List("levels"), (std::vector<std::string>{"a", "b", "c"}));
  EXPECT_EQ(resources_.List("levels/sub"), std::vector<std::string>{"d"});
  EXPECT_EQ(resources_.List(""), std::vector<std::string>{"top"});
  // "levels/b" is a resource and not a folder, so there is nothing to list.
  EXPECT_TRUE(resources_.List("levels/b").empty());
}

TEST(ResourcesRootTest, DefaultRootComesFromTheEnvironmentThenTheBuild) {
  std::filesystem::path compiled;
  {
    // Removes the variable for this scope only, so that `compiled` is the built-in root whatever
    // the environment of the test run holds.
    const ScopedEnv unset("SPRINGSHOT_ASSETS", std::nullopt);
    compiled = Resources::DefaultRoot();
  }
  EXPECT_EQ(compiled.filename(), "assets");
  {
    // A variable that is set but empty counts as not set.
    const ScopedEnv empty("SPRINGSHOT_ASSETS", "");
    EXPECT_EQ(Resources::DefaultRoot(), compiled);
  }
  const ScopedEnv set("SPRINGSHOT_ASSETS", "/opt/springshot/assets-from-env");
  EXPECT_EQ(Resources::DefaultRoot(), "/opt/springshot/assets-from-env");
  EXPECT_EQ(Resources(Resources::DefaultRoot()).Root(), "/opt/springshot/assets-from-env");
}

// A prefix with the program in bin/, and a build tree's assets beside it; either folder of assets
// may be missing.
class ResourcesRootChoiceTest : public ::testing::Test {
 protected:
  TempDir temp_;
  // These paths are built from temp_, which therefore has to be declared before them. The program
  // file is never created; only its path matters.
  const std::filesystem::path program_ = temp_.Path() / "prefix" / "bin" / "springshot";
  const std::filesystem::path installed_ = temp_.Path() / "prefix" / "share" / "assets";
  const std::filesystem::path buildTree_ = temp_.Path() / "source" / "assets";
  const std::filesystem::path own_ = temp_.Path() / "own";

  // Both folders are removed first, since one test calls this several times on the same temporary
  // tree.
  std::filesystem::path Choose(std::string_view environment, const std::filesystem::path& program,
                               bool installed, bool buildTree) const {
    std::filesystem::remove_all(installed_);
    std::filesystem::remove_all(buildTree_);
    if (installed) std::filesystem::create_directories(installed_);
    if (buildTree) std::filesystem::create_directories(buildTree_);
    // The relative path is taken from the program's folder: prefix/bin plus ../share/assets is
    // prefix/share/assets. Paths compare by their text, so the result has to come back with the
    // ".." already resolved to equal installed_.
    return Resources::ChooseRoot(environment, program, "../share/assets", buildTree_);
  }
};

TEST_F(ResourcesRootChoiceTest, EnvironmentThenInstalledThenBuildTree) {
  std::filesystem::create_directories(own_);
  struct Case {
    const char* what;
    std::string environment;
    std::filesystem::path program;
    bool installed;
    bool buildTree;
    std::filesystem::path expected;
  };
  // In the last case the installed folder exists, but without a program path there is nothing to
  // find it from, so the build tree is used.
  const Case cases[] = {
      {"environment first", own_.string(), program_, true, true, own_},
      {"installed before the build tree", "", program_, true, true, installed_},
      {"build tree when not installed", "", program_, false, true, buildTree_},
      {"no program path", "", {}, true, true, buildTree_},
  };
  for (const Case& c : cases) {
    const ScopedLogCapture log;
    EXPECT_EQ(Choose(c.environment, c.program, c.installed, c.buildTree), c.expected) << c.what;
    // front() is evaluated only when the check fails, and then there is at least one line.
    EXPECT_TRUE(log.Lines().empty()) << c.what << ": " << log.Lines().front();
  }
}

TEST_F(ResourcesRootChoiceTest, NoAssetsAnywhereIsOneErrorNamingThePlacesTried) {
  const ScopedLogCapture log;
  // Even with nothing found a path is returned, the build tree's, and the trouble shows only in
  // the log.
  EXPECT_EQ(Choose("", program_, false, false), buildTree_);
  const auto lines = log.Lines();
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NE(lines[0].find(": error: "), std::string::npos) << lines[0];
  EXPECT_NE(lines[0].find(installed_.string()), std::string::npos) << lines[0];
  EXPECT_NE(lines[0].find(buildTree_.string()), std::string::npos) << lines[0];
}

TEST_F(ResourcesRootChoiceTest, AMissingEnvironmentFolderStillWinsWithAnError) {
  const ScopedLogCapture log;
  // own_ is not created in this test. The two folders that do exist must not quietly replace the
  // one that was asked for.
  EXPECT_EQ(Choose(own_.string(), program_, true, true), own_);
  EXPECT_TRUE(log.Contains(": error: ")) << ::testing::PrintToString(log.Lines());
  EXPECT_TRUE(log.Contains(own_.string()));
}

}  // namespace
}  // namespace engine
