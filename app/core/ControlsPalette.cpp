/*
 * Copies the colours of a ThemePalette into the `palette` of a target object, so that standard
 * controls follow the theme. Setting either object, or a change signalled by the scheme, leads to
 * apply, which writes every role again. The roles are reached by name through the property system,
 * so this code needs no palette class.
 */
#include "app/core/ControlsPalette.h"

#include <utility>

#include <QColor>
#include <QVariant>

#include "app/core/AppLog.h"

namespace tarnwick {

namespace {

const AppLogger log("Theme");

// The colour groups of a palette (Palette, ColorGroup in QML) are objects whose roles are properties.
QObject* objectProperty(const QObject* object, const char* name) { return object->property(name).value<QObject*>(); }

void setRoles(QObject* group, std::initializer_list<std::pair<const char*, QColor>> roles) {
  // Names are matched at run time: setProperty on a misspelt role raises no error and merely adds
  // a dynamic property, leaving the real colour as it was.
  for (const auto& [role, colour] : roles) group->setProperty(role, colour);
}

}  // namespace

void ControlsPalette::setTarget(QObject* target) {
  if (target_ == target) return;
  target_ = target;
  // Listeners hear of the new target before its colours are written by apply.
  Q_EMIT targetChanged();
  apply();
}

void ControlsPalette::setScheme(ThemePalette* scheme) {
  if (scheme_ == scheme) return;
  // Without this the former scheme's changes would still trigger apply. Just the links from that
  // scheme to this object are cut.
  if (scheme_) disconnect(scheme_, nullptr, this, nullptr);
  scheme_ = scheme;
  if (scheme_) connect(scheme_, &ThemePalette::changed, this, &ControlsPalette::apply);
  Q_EMIT schemeChanged();
  apply();
}

void ControlsPalette::apply() {
  // The two properties can be set in either order; the first one stops here and the second does
  // the work.
  if (!target_ || !scheme_) return;
  QObject* palette = objectProperty(target_, "palette");
  if (!palette) {
    log.error("The target has no palette", {{"type", target_->metaObject()->className()}});
    return;
  }
  const ThemePalette& s = *scheme_;
  // The bevel shades derive from the control colour by percentage of its HSV value: from 100,
  // lighter(120) gives 120, lighter(110) 110, darker(140) about 71 and darker(250) 40.
  setRoles(palette, {
                        {"window", s.window},
                        {"windowText", s.text},
                        {"base", s.elevated},
                        {"alternateBase", s.surface},
                        {"text", s.text},
                        {"placeholderText", s.tertiaryText},
                        {"button", s.control},
                        {"buttonText", s.text},
                        {"brightText", s.accentText},
                        {"highlight", s.accent},
                        {"highlightedText", s.accentText},
                        {"toolTipBase", s.elevated},
                        {"toolTipText", s.text},
                        {"link", s.link},
                        {"linkVisited", s.link},
                        {"light", s.control.lighter(120)},
                        {"midlight", s.control.lighter(110)},
                        {"mid", s.separator},
                        {"dark", s.control.darker(140)},
                        {"shadow", s.control.darker(250)},
                    });
  // Disabled text takes the tertiary colour, as placeholders do. A palette without this group
  // keeps the roles set above.
  if (QObject* disabled = objectProperty(palette, "disabled")) {
    setRoles(disabled, {{"windowText", s.tertiaryText}, {"text", s.tertiaryText}, {"buttonText", s.tertiaryText}});
  }
}

}  // namespace tarnwick
