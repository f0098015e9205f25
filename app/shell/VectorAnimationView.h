#pragma once

#include <memory>

#include <QByteArray>
#include <QImage>
#include <QQuickPaintedItem>
#include <QString>
#include <QTimer>
#include <QtQml/qqmlregistration.h>

namespace rlottie {
class Animation;
}

namespace tarnwick {

// Shows one vector animation (Lottie JSON, drawn by rlottie), scaled to fit the item and centred.
// The animation comes from one of: `name` (an animation we ship, `app/<subsystem>/animations/
// <name>.json`), `source` (a file path) or `animationData` (JSON the caller already has, such as a
// downloaded sticker). While `play` is true it runs from the frame where it stands; set false, it
// holds its frame. Played once (the default `loopMode`), it sets `play` back to false when it reaches
// its end, and playing it again starts it over; looping, it never ends and `play` stays true. An
// animation that cannot be loaded draws nothing.
class VectorAnimationView : public QQuickPaintedItem {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(QString name READ name WRITE setName NOTIFY animationChanged)
  Q_PROPERTY(QString source READ source WRITE setSource NOTIFY animationChanged)
  Q_PROPERTY(QByteArray animationData READ animationData WRITE setAnimationData NOTIFY animationChanged)
  Q_PROPERTY(bool play READ play WRITE setPlay NOTIFY playChanged)
  Q_PROPERTY(LoopMode loopMode READ loopMode WRITE setLoopMode NOTIFY loopModeChanged)
  // Draws the animation with its colours inverted (its transparency kept): for an animation made for
  // dark backgrounds, shown on a light one.
  Q_PROPERTY(bool inverted READ inverted WRITE setInverted NOTIFY invertedChanged)
  Q_PROPERTY(bool loaded READ loaded NOTIFY animationChanged)
  Q_PROPERTY(int currentFrame READ currentFrame NOTIFY currentFrameChanged)
  Q_PROPERTY(int frameCount READ frameCount NOTIFY animationChanged)

 public:
  enum class LoopMode { PlayOnce, Loop };
  Q_ENUM(LoopMode)

  explicit VectorAnimationView(QQuickItem* parent = nullptr);
  ~VectorAnimationView() override;

  QString name() const { return name_; }
  void setName(const QString& name);
  QString source() const { return source_; }
  void setSource(const QString& path);
  QByteArray animationData() const { return data_; }
  void setAnimationData(const QByteArray& json);

  bool play() const { return play_; }
  void setPlay(bool play);
  LoopMode loopMode() const { return loopMode_; }
  void setLoopMode(LoopMode mode);
  bool inverted() const { return inverted_; }
  void setInverted(bool inverted);

  bool loaded() const { return animation_ != nullptr; }
  int currentFrame() const { return frame_; }
  int frameCount() const;

  void paint(QPainter* painter) override;

 Q_SIGNALS:
  void animationChanged();
  void playChanged();
  void loopModeChanged();
  void invertedChanged();
  void currentFrameChanged();

 private:
  void load();
  void applyPlayState();
  void advance();

  QString name_;
  QString source_;
  QByteArray data_;
  std::unique_ptr<rlottie::Animation> animation_;
  bool play_ = false;
  LoopMode loopMode_ = LoopMode::PlayOnce;
  bool inverted_ = false;
  int frame_ = 0;
  QTimer timer_;
  QImage canvas_;
  int canvasFrame_ = -1;
};

}  // namespace tarnwick
