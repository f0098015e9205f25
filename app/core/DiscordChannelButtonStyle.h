#pragma once

#include <QColor>
#include <QObject>
#include <QtQml/qqmlregistration.h>

#include "app/core/ControlSize.h"
#include "app/core/ThemedStyle.h"

namespace tarnwick {

// The look of one row of the channel list and of the direct-message list (DiscordChannelButton.qml
// draws it): a grey rounded background while selected or hovered, the label in the text colour
// while selected and grey otherwise; 42 px high at the large size (the direct-message rows), 32 px
// otherwise. It has no pressed look.
class DiscordChannelButtonStyle : public ThemedStyle {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(bool isSelected MEMBER isSelected_ WRITE setIsSelected NOTIFY inputChanged)
  Q_PROPERTY(bool hovered MEMBER hovered_ WRITE setHovered NOTIFY inputChanged)
  Q_PROPERTY(int controlSize MEMBER controlSize_ WRITE setControlSize NOTIFY inputChanged)
  Q_PROPERTY(QColor background READ background NOTIFY lookChanged)
  Q_PROPERTY(QColor foreground READ foreground NOTIFY lookChanged)
  Q_PROPERTY(qreal height READ height NOTIFY lookChanged)

 public:
  struct Look {
    QColor background, foreground;
    qreal height = 0;
  };
  static Look lookFor(bool isSelected, bool hovered, ControlSize::Value size, const QColor& text, const QColor& gray);

  using ThemedStyle::ThemedStyle;

  void setIsSelected(bool selected) { assign(isSelected_, selected); }
  void setHovered(bool hovered) { assign(hovered_, hovered); }
  void setControlSize(int size) { assign(controlSize_, size); }

  QColor background() const { return look().background; }
  QColor foreground() const { return look().foreground; }
  qreal height() const { return look().height; }

 private:
  Look look() const;

  bool isSelected_ = false;
  bool hovered_ = false;
  int controlSize_ = ControlSize::Regular;
};

}  // namespace tarnwick
