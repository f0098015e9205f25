/*
 * Table tests for the rules behind the onboarding sheet, called as plain functions without a
 * window, network or stored settings. They cover whether to open the sheet or fetch notes, which
 * page and button it shows, and how its title is split and styled. Each row gives the inputs and
 * the expected result, and the failure message prints the inputs, since the rows have no names.
 */
#include <optional>
#include <vector>

#include <QString>

#include <gtest/gtest.h>

#include "app/onboarding/OnboardingPages.h"
#include "app/onboarding/OnboardingTitle.h"
#include "app/onboarding/WhatsNewDecision.h"

namespace tarnwick {
namespace {

using TitleRun = OnboardingTitle::Run;
const std::optional<QString> none;

// For a user who has not seen the welcome, the builds do not matter. Otherwise they are compared
// for equality, not order: going from 8 back to 7 fetches just as 6 to 7 does, and two absent
// builds count as equal.
TEST(WhatsNewDecisionTable, OpensAtOnceForANewUserAndFetchesForEveryOtherBuild) {
  const struct {
    bool seen;
    std::optional<QString> previousBuild;
    std::optional<QString> build;
    WhatsNewDecision expected;
  } cases[] = {
      {false, none, QString("7"), WhatsNewDecision::openAndFetch},
      {false, QString("7"), QString("7"), WhatsNewDecision::openAndFetch},
      {false, none, none, WhatsNewDecision::openAndFetch},
      {true, QString("7"), QString("7"), WhatsNewDecision::nothing},
      {true, none, none, WhatsNewDecision::nothing},
      {true, QString("6"), QString("7"), WhatsNewDecision::fetch},
      {true, QString("8"), QString("7"), WhatsNewDecision::fetch},
      {true, none, QString("7"), WhatsNewDecision::fetch},
      {true, QString("7"), none, WhatsNewDecision::fetch},
      // An empty stored text is a value, not an absent one.
      {true, QString(""), none, WhatsNewDecision::fetch},
  };
  for (const auto& each : cases) {
    EXPECT_EQ(whatsNewDecision(each.seen, each.previousBuild, each.build), each.expected)
        << each.seen << " " << each.previousBuild.value_or("<none>").toStdString() << " "
        << each.build.value_or("<none>").toStdString();
  }
}

// All eight combinations: notes show when they exist and either of the other two flags is set.
TEST(OnboardingPageRules, NotesShowOnlyWhenPresentAndAskedForOrTheWelcomeWasSeen) {
  const struct {
    bool hasNewMarkdown, showingNew, skipOnboarding, notes;
  } cases[] = {
      {false, false, false, false}, {false, true, false, false}, {false, false, true, false},
      {false, true, true, false},   {true, false, false, false}, {true, true, false, true},
      {true, false, true, true},    {true, true, true, true},
  };
  for (const auto& each : cases) {
    EXPECT_EQ(showsReleaseNotes(each.hasNewMarkdown, each.showingNew, each.skipOnboarding), each.notes)
        << each.hasNewMarkdown << each.showingNew << each.skipOnboarding;
  }
}

TEST(OnboardingPageRules, TheWelcomeButtonWaitsThenContinuesOrCloses) {
  const struct {
    bool hasNewMarkdown, skipWhatsNew;
    WelcomeButton button;
  } cases[] = {
      {false, false, WelcomeButton::progress},
      {false, true, WelcomeButton::done},
      {true, false, WelcomeButton::continueToNotes},
      // Notes from a later check win over an earlier failure.
      {true, true, WelcomeButton::continueToNotes},
  };
  for (const auto& each : cases) {
    // Chains the two rules as the sheet does: with neither notes nor a failure, loadingNew is true
    // and the button shows progress.
    EXPECT_EQ(welcomeButton(loadingNew(each.hasNewMarkdown, each.skipWhatsNew), each.hasNewMarkdown), each.button)
        << each.hasNewMarkdown << each.skipWhatsNew;
  }
}

// A title without the name stays one plain run, as does any title when the name is empty. An empty
// title gives no runs at all, and no empty run appears before or after a name at the edge.
TEST(OnboardingTitleRuns, OnlyTheFirstCaseSensitiveOccurrenceOfTheNameStandsOut) {
  const struct {
    QString title, name;
    std::vector<TitleRun> runs;
  } cases[] = {
      {"Welcome to Tarnwick", "Tarnwick", {{"Welcome to ", false}, {"Tarnwick", true}}},
      {"Tarnwick welcomes you", "Tarnwick", {{"Tarnwick", true}, {" welcomes you", false}}},
      {"Tarnwick, Tarnwick!", "Tarnwick", {{"Tarnwick", true}, {", Tarnwick!", false}}},
      {"Willkommen bei tarnwick", "Tarnwick", {{"Willkommen bei tarnwick", false}}},
      {"Tarnwick", "Tarnwick", {{"Tarnwick", true}}},
      {"onboarding.title ", "", {{"onboarding.title ", false}}},
      {"", "Tarnwick", {}},
  };
  for (const auto& each : cases) {
    EXPECT_EQ(OnboardingTitle::runs(each.title, each.name), each.runs) << each.title.toStdString();
  }
}

TEST(OnboardingTitleRuns, TheMarkupEscapesEveryRunAndStylesTheName) {
  // The name contains "<" itself, so it must be matched as plain text and still come out escaped
  // inside the span.
  const QString markup = OnboardingTitle::markup("<b>Hi</b> & Tar<nwick", "Tar<nwick", QColor(0x4a5fd6));
  EXPECT_EQ(markup, "&lt;b&gt;Hi&lt;/b&gt; &amp; "
                    "<span style=\"color:#4a5fd6; font-size:72px; font-weight:900;\">Tar&lt;nwick</span>");
}

}  // namespace
}  // namespace tarnwick
