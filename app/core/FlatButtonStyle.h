#pragma once

#include <optional>

#include <QColor>
#include <QObject>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

#include "app/core/ControlSize.h"
#include "app/core/ThemedStyle.h"

namespace tarnwick {

// The look of the application's flat, rounded action buttons (FlatButton.qml draws it). Variants:
// plain (the control colour), `prominent` (the accent colour), `outlined` (clear with a border until
// hovered), `textual` (a text-like button: narrow padding, never a border), and `customBase` (a base
// colour that overrides every other choice). A destructive button is red unless `customBase` is
// set. The look follows the pointer (hovered), the press and the enabled flag.
class FlatButtonStyle : public ThemedStyle {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(bool prominent MEMBER prominent_ WRITE setProminent NOTIFY inputChanged)
  Q_PROPERTY(bool outlined MEMBER outlined_ WRITE setOutlined NOTIFY inputChanged)
  Q_PROPERTY(bool textual MEMBER textual_ WRITE setTextual NOTIFY inputChanged)
  // A colour, or undefined for none.
  Q_PROPERTY(QVariant customBase MEMBER customBase_ WRITE setCustomBase NOTIFY inputChanged)
  Q_PROPERTY(int controlSize MEMBER controlSize_ WRITE setControlSize NOTIFY inputChanged)
  Q_PROPERTY(bool destructive MEMBER destructive_ WRITE setDestructive NOTIFY inputChanged)
  Q_PROPERTY(bool enabled MEMBER enabled_ WRITE setEnabled NOTIFY inputChanged)
  Q_PROPERTY(bool hovered MEMBER hovered_ WRITE setHovered NOTIFY inputChanged)
  Q_PROPERTY(bool pressed MEMBER pressed_ WRITE setPressed NOTIFY inputChanged)

  Q_PROPERTY(QColor background READ background NOTIFY lookChanged)
  Q_PROPERTY(QColor border READ border NOTIFY lookChanged)
  Q_PROPERTY(QColor foreground READ foreground NOTIFY lookChanged)
  Q_PROPERTY(qreal horizontalPadding READ horizontalPadding NOTIFY lookChanged)
  Q_PROPERTY(qreal height READ height NOTIFY lookChanged)
  Q_PROPERTY(qreal minimumWidth READ minimumWidth NOTIFY lookChanged)
  Q_PROPERTY(int fontPixelSize READ fontPixelSize NOTIFY lookChanged)

 public:
  struct Variant {
    bool prominent = false;
    bool outlined = false;
    bool textual = false;
    std::optional<QColor> customBase;
    ControlSize::Value controlSize = ControlSize::Regular;
    bool destructive = false;
  };
  struct State {
    bool enabled = true;
    bool hovered = false;
    bool pressed = false;
  };
  // The colours of the scheme that the look is made from.
  struct Colours {
    QColor accent, control, danger, gray, primaryText;
  };
  struct Look {
    QColor fill, background, border, foreground;
    qreal horizontalPadding = 0;
    qreal height = 0;
    qreal minimumWidth = 0;
    int fontPixelSize = 0;
  };

  static Look lookFor(const Variant& variant, const State& state, const Colours& colours);

  using ThemedStyle::ThemedStyle;

  void setProminent(bool on) { assign(prominent_, on); }
  void setOutlined(bool on) { assign(outlined_, on); }
  void setTextual(bool on) { assign(textual_, on); }
  void setCustomBase(const QVariant& colour) { assign(customBase_, colour); }
  void setControlSize(int size) { assign(controlSize_, size); }
  void setDestructive(bool on) { assign(destructive_, on); }
  void setEnabled(bool on) { assign(enabled_, on); }
  void setHovered(bool on) { assign(hovered_, on); }
  void setPressed(bool on) { assign(pressed_, on); }

  QColor background() const { return look().background; }
  QColor border() const { return look().border; }
  QColor foreground() const { return look().foreground; }
  qreal horizontalPadding() const { return look().horizontalPadding; }
  qreal height() const { return look().height; }
  qreal minimumWidth() const { return look().minimumWidth; }
  int fontPixelSize() const { return look().fontPixelSize; }

 private:
  Look look() const;

  bool prominent_ = false;
  bool outlined_ = false;
  bool textual_ = false;
  QVariant customBase_;
  int controlSize_ = ControlSize::Regular;
  bool destructive_ = false;
  bool enabled_ = true;
  bool hovered_ = false;
  bool pressed_ = false;
};

}  // namespace tarnwick
