/*
 * Checks the table of texts on its own, without a scene: how format fields are found in a text,
 * and which members of a JSON object are kept or rejected.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ui/LocalizationTable.h"

namespace {

using Fields = std::vector<std::string>;

TEST(LocalizationTableTest, FindsFormatFieldsAsWritten) {
  struct Case {
    std::string text;
    Fields fields;
  };
  // Fields come back sorted, not in text order, with their format part and repeats kept. Doubled
  // braces are literal and give none, and a field that is not closed gives a lone "{".
  const Case cases[] = {
      {"Level", {}},     {"{0} {1}", {"{0}", "{1}"}}, {"{1}/{0} vues", {"{0}", "{1}"}},
      {"%{0}", {"{0}"}}, {"{0:>3}", {"{0:>3}"}},      {"{{0}} is {0}", {"{0}"}},
      {"}} and {{", {}}, {"Level {0", {"{"}},         {"{0}{0}", {"{0}", "{0}"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(LocalizationTable::Placeholders(c.text), c.fields);
  }
}

TEST(LocalizationTableTest, KeysAreFlatMemberNames) {
  std::string whyNot;
  // "Level" inside "Generic" would spell the same dotted path, but it is not looked into: the
  // object is rejected as a whole.
  const auto table = LocalizationTable::FromJson(
      nlohmann::json::parse(R"({"Generic.Level": "Level", "Generic": {"Level": "nested"}})"),
      whyNot);
  ASSERT_TRUE(table);
  ASSERT_NE(table->Find("Generic.Level"), nullptr);
  EXPECT_EQ(*table->Find("Generic.Level"), "Level");
  EXPECT_EQ(table->Find("Generic"), nullptr);
  EXPECT_EQ(table->Keys(), Fields{"Generic.Level"});
  ASSERT_EQ(table->Rejected().size(), 1u);
  EXPECT_NE(table->Rejected()[0].find("'Generic' holds an object"), std::string::npos);
}

// A field padded to a huge width would allocate that much whenever its text is shown.
TEST(LocalizationTableTest, TextsWithHugeFieldsAreLeftOut) {
  std::string whyNot;
  // A width of 256 is still accepted. The 999999 in "Fine" stands between doubled braces, so it is
  // plain text and not a width.
  const auto table = LocalizationTable::FromJson(nlohmann::json::parse(R"({
    "Wide": "{0:1999999999}%", "Precise": "{0:.999999999999999999999}", "Padded": "{0:0>256}",
    "Fine": "{0:08.3f} {{1:999999}}"
  })"),
                                                 whyNot);
  ASSERT_TRUE(table);
  EXPECT_EQ(table->Keys(), (Fields{"Fine", "Padded"}));
  ASSERT_EQ(table->Rejected().size(), 2u);
  EXPECT_NE(table->Rejected()[0].find("over 256 characters wide"), std::string::npos);
}

}  // namespace
