/*
 * Checks the text-to-speech preview in two stages. speechPreviewRequest turns the stored speed and
 * the engine's locales into a text with an optional rate and locale, and playSpeechPreview carries
 * that out on a backend, here one that records its calls. An unset rate or locale leads to no call
 * for it.
 */
#include <gtest/gtest.h>

#include "app/settings/SpeechPreview.h"
#include "tests/support/RecordingSpeechBackend.h"

namespace tarnwick {
namespace {

const QString sample = QStringLiteral("This is what text-to-speech sounds like at the current speed");

TEST(SpeechPreview, SetsARateOnlyAwayFromTheUsualSpeed) {
  // The expected rate is 2 * stored - 1, so 0.3 gives -0.4 and 0.8 gives 0.6. At 0.5 it would be
  // 0, and no rate is set.
  struct Case {
    double stored;
    std::optional<double> rate;
  } cases[] = {{0.5, std::nullopt}, {0.0, -1.0}, {1.0, 1.0}, {0.3, -0.4}, {0.8, 0.6}};
  for (const auto& c : cases) {
    const auto request = speechPreviewRequest(c.stored, {});
    EXPECT_EQ(request.text, sample);
    ASSERT_EQ(request.rate.has_value(), c.rate.has_value()) << c.stored;
    if (c.rate) EXPECT_NEAR(*request.rate, *c.rate, 1e-6) << c.stored;
  }
}

TEST(SpeechPreview, PrefersBritishEnglishWhenTheEngineHasIt) {
  const QLocale british(QLocale::English, QLocale::UnitedKingdom);
  const QLocale american(QLocale::English, QLocale::UnitedStates);
  EXPECT_EQ(speechPreviewRequest(0.5, {american, british}).locale, british);
  // Language and country both have to match: American English and British Welsh each share just
  // one.
  EXPECT_EQ(speechPreviewRequest(0.5, {american, QLocale(QLocale::Welsh, QLocale::UnitedKingdom)}).locale, std::nullopt);
  EXPECT_EQ(speechPreviewRequest(0.5, {}).locale, std::nullopt);
}

TEST(SpeechPreview, SpeaksOnAFreshSpeakerEachTime) {
  test::RecordingSpeechBackend backend;
  playSpeechPreview(backend, 0.5);
  EXPECT_EQ(backend.calls, (QStringList{"locale en_GB", "say " + sample}));

  backend.calls.clear();
  backend.locales = {QLocale(QLocale::French, QLocale::France)};
  playSpeechPreview(backend, 0.0);
  EXPECT_EQ(backend.calls, (QStringList{"rate -1", "say " + sample}));
  EXPECT_EQ(backend.speakersMade, 2);
}

TEST(SpeechPreview, WithoutASpeechEngineDoesNothing) {
  test::RecordingSpeechBackend backend;
  backend.engineMissing = true;
  playSpeechPreview(backend, 1.0);
  EXPECT_TRUE(backend.calls.isEmpty());
}

}  // namespace
}  // namespace tarnwick
