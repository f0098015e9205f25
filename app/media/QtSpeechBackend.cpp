#include "app/media/QtSpeechBackend.h"

#include <QTextToSpeech>

namespace tarnwick {

namespace {

class QtSpeaker : public SpeechSynthesizer {
 public:
  QtSpeaker(QTextToSpeech* engine, const MediaEngines::SpeechReport& report) : engine_(engine), report_(report) {}

  QList<QLocale> availableLocales() const override { return engine_->availableLocales(); }
  void setLocale(const QLocale& locale) override { engine_->setLocale(locale); }
  void setRate(double rate) override { engine_->setRate(rate); }
  void say(const QString& text) override {
    // The engine is done once it is ready again after speaking; until then it must stay alive, or the
    // sentence is cut off.
    QObject::connect(engine_, &QTextToSpeech::stateChanged, engine_, [this](QTextToSpeech::State state) {
      if (state == QTextToSpeech::Speaking) speaking_ = true;
      else if ((state == QTextToSpeech::Ready && speaking_) || state == QTextToSpeech::Error) finish();
    });
    engine_->say(text);
    if (engine_->state() == QTextToSpeech::Error) finish();
  }

 private:
  void finish() {
    if (finished_) return;
    finished_ = true;
    if (engine_->state() == QTextToSpeech::Error) report_("The speech engine failed", engine_->errorString());
    // The engine owns this speaker (see newSynthesizer), so both go together.
    engine_->deleteLater();
  }

  QTextToSpeech* engine_;
  // The backend's: the engines are its children, so it outlives every speaker.
  const MediaEngines::SpeechReport& report_;
  bool speaking_ = false;
  bool finished_ = false;
};

}  // namespace

SpeechSynthesizer* QtSpeechBackend::newSynthesizer() {
  if (QTextToSpeech::availableEngines().isEmpty()) return nullptr;
  auto* engine = new QTextToSpeech(this);
  if (engine->state() == QTextToSpeech::Error) {
    report_("The speech engine cannot start", engine->errorString());
    engine->deleteLater();
    return nullptr;
  }
  auto* speaker = new QtSpeaker(engine, report_);
  QObject::connect(engine, &QObject::destroyed, [speaker] { delete speaker; });
  return speaker;
}

}  // namespace tarnwick
