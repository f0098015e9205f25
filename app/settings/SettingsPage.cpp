/*
 * Defines the settings pages: their raw values, their tree with icons, the search rule and the
 * view of each. `PageName` ties these together, as an index into `rawValues`, as the identity of a
 * tree node and as the case in `pageViewFor`. A new page therefore needs its enumerator, the
 * count, a raw value at the same position and a node in the tree, plus a case if it has a view.
 */
#include "app/settings/SettingsPage.h"

#include <array>

namespace tarnwick {

namespace {

// Indexed by the number of the `PageName`, so the order must follow the enum: `account` is its
// third name, value 2, and entry 2 is "My Account". Too many entries do not compile, but too few
// leave null pointers at the end. The texts must also differ from one another, as `pageName`
// returns the first match.
constexpr std::array<const char*, pageNameCount> rawValues = {
    "Profile",
    "User Settings",
    "My Account",
    "User Profile",
    "Privacy & Safety",
    "Authorized Apps",
    "Connections",
    "Log Out",
    "Payment Settings",
    "Nitro",
    "Server Boost",
    "Subscriptions",
    "Gift Inventory",
    "Billing",
    "App Settings",
    "settings.app.appearance",
    "settings.app.accessibility",
    "settings.app.voiceVideo",
    "settings.app.textImages",
    "settings.app.notifs",
    "settings.app.keybinds",
    "settings.app.lang",
    "settings.app.streamer",
    "Misc",
    "About",
    "Credits",
    "Dev",
    "settings.app.advanced",
    "Diagnostics",
};

// The tile colours. NitroPink is the application's own; the others are plain named colours.
const QColor blue(0x2f, 0x7b, 0xf5);
const QColor red(0xe5, 0x48, 0x4d);
const QColor white(0xff, 0xff, 0xff);
const QColor purple(0x8e, 0x5b, 0xd9);
const QColor black(0x00, 0x00, 0x00);
const QColor gray(0x8a, 0x8a, 0x8f);
const QColor nitroPink(0xe3, 0x5f, 0xb8);

// Makes a leaf: no children, and an icon taken as a system symbol unless `asset` is passed.
// `showName` is set only because the struct has the field.
Page page(PageName name, const QColor& color, const char* symbol, PageIcon::Resource resource = PageIcon::Resource::system) {
  return Page{true, {}, name, PageIcon{color, resource, QString::fromLatin1(symbol)}};
}

// The missing icon is what tells the model's icon roles to give empty values for a heading.
Page section(PageName name, bool showName, std::vector<Page> pages) { return Page{showName, std::move(pages), name, std::nullopt}; }

}  // namespace

QString rawValue(PageName name) { return QString::fromUtf8(rawValues[static_cast<std::size_t>(name)]); }

// The inverse of `rawValue`, turning the position found back into the enumerator: "Diagnostics"
// stands at 28, which is `diag`. "Appearance" finds nothing here, because that page's raw value is
// "settings.app.appearance".
std::optional<PageName> pageName(const QString& raw) {
  for (std::size_t i = 0; i < rawValues.size(); ++i)
    if (raw == QString::fromUtf8(rawValues[i])) return static_cast<PageName>(i);
  return std::nullopt;
}

// The order here is the order of the sidebar rows. `ModernSettingsModel` keeps pointers to these
// nodes, so the vector must stay constant and alive for as long as the program runs. `apps`,
// `connections` and `logOut` have raw values but no node, so they cannot be selected there.
const std::vector<Page>& modernSettingsPages() {
  using N = PageName;
  constexpr auto asset = PageIcon::Resource::asset;
  static const std::vector<Page> pages = {
      section(N::userProfileSection, false, {page(N::account, blue, "person.fill")}),
      section(N::userSection, true,
              {page(N::profile, blue, "person.crop.circle"), page(N::privacy, red, "shield.lefthalf.filled")}),
      section(N::paymentSection, true,
              {page(N::nitro, white, "NitroSubscriber", asset), page(N::boost, nitroPink, "ServerBoost", asset),
               page(N::subscriptions, purple, "wallet.pass.fill"), page(N::gift, purple, "gift.fill"),
               page(N::billing, purple, "creditcard.fill")}),
      section(N::appSection, true,
              {page(N::appearance, black, "circle.lefthalf.filled"), page(N::accessibility, blue, "figure.wave.circle"),
               page(N::voiceVideo, red, "waveform"), page(N::textImages, red, "text.below.photo.fill"),
               page(N::notifs, blue, "bell.badge.fill"), page(N::keybinds, blue, "keyboard.fill"),
               page(N::lang, blue, "globe"), page(N::streamer, blue, "camera.on.rectangle.fill")}),
      section(N::miscSection, false, {page(N::about, gray, "info"), page(N::credits, gray, "person.2.fill")}),
      section(N::devSection, false, {page(N::advanced, gray, "hammer.fill"), page(N::diag, gray, "wrench.adjustable.fill")}),
  };
  return pages;
}

bool pageMatchesFilter(const QString& title, const QString& filter) {
  // The filter may stand anywhere in the title and is not trimmed: "safe" finds "Privacy &
  // Safety", while "safe " with a trailing space does not.
  return filter.isEmpty() || title.contains(filter, Qt::CaseInsensitive);
}

PageView pageViewFor(PageName name) {
  switch (name) {
    case PageName::account: return PageView::accountOverview;
    case PageName::profile: return PageView::userProfile;
    case PageName::privacy: return PageView::privacy;
    case PageName::appearance: return PageView::appearance;
    case PageName::accessibility: return PageView::accessibility;
    case PageName::about: return PageView::about;
    case PageName::credits: return PageView::credits;
    case PageName::advanced: return PageView::advanced;
    case PageName::diag: return PageView::diagnostics;
    // Takes the pages without a view, such as `nitro` and `billing`, and also the sections.
    // Because of this default a compiler will not point out a new name that lacks a case. A new
    // `PageView` needs its counterpart in `ModernSettingsModel::View`, which is cast from it by
    // number.
    default: return PageView::unimplemented;
  }
}

}  // namespace tarnwick
