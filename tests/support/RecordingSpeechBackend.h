#pragma once

#include <memory>
#include <vector>

#include <QList>
#include <QLocale>
#include <QString>
#include <QStringList>

#include "app/media/SpeechBackend.h"

namespace tarnwick::test {

// Speakers that speak nothing and write down what they were told, in order, one line per call
// ("locale en_GB", "rate -1", "say …"); `locales` are the voices they offer. With `engineMissing`
// no speaker is made, as on a system without a speech engine.
class RecordingSpeechBackend : public SpeechBackend {
 public:
  QList<QLocale> locales{QLocale(QLocale::English, QLocale::UnitedStates), QLocale(QLocale::English, QLocale::UnitedKingdom)};
  bool engineMissing = false;
  QStringList calls;
  int speakersMade = 0;

  SpeechSynthesizer* newSynthesizer() override {
    if (engineMissing) return nullptr;
    ++speakersMade;
    speakers_.push_back(std::make_unique<Speaker>(*this));
    return speakers_.back().get();
  }

 private:
  class Speaker : public SpeechSynthesizer {
   public:
    explicit Speaker(RecordingSpeechBackend& backend) : backend_(backend) {}
    QList<QLocale> availableLocales() const override { return backend_.locales; }
    void setLocale(const QLocale& locale) override { backend_.calls.append(QStringLiteral("locale ") + locale.name()); }
    void setRate(double rate) override { backend_.calls.append(QStringLiteral("rate ") + QString::number(rate)); }
    void say(const QString& text) override { backend_.calls.append(QStringLiteral("say ") + text); }

   private:
    RecordingSpeechBackend& backend_;
  };

  std::vector<std::unique_ptr<Speaker>> speakers_;
};

}  // namespace tarnwick::test
