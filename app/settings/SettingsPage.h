#pragma once

#include <optional>
#include <vector>

#include <QColor>
#include <QString>

namespace tarnwick {

// Every section and page of the settings window. The raw value of a name is also its localisation
// key: the text of its sidebar row or section header, the window title and the placeholder of a
// page that has no view.
enum class PageName {
  userProfileSection,
  userSection,
  account,
  profile,
  privacy,
  apps,
  connections,
  logOut,
  paymentSection,
  nitro,
  boost,
  subscriptions,
  gift,
  billing,
  appSection,
  appearance,
  accessibility,
  voiceVideo,
  textImages,
  notifs,
  keybinds,
  lang,
  streamer,
  miscSection,
  about,
  credits,
  devSection,
  advanced,
  diag,
};

inline constexpr int pageNameCount = 29;

QString rawValue(PageName name);
// The name whose raw value is exactly `raw`; nothing for any other text.
std::optional<PageName> pageName(const QString& raw);

// A page's icon tile: a glyph drawn white over a rounded tile of `baseColor`.
struct PageIcon {
  enum class Resource { system, asset };

  QColor baseColor;
  Resource resource = Resource::system;
  // A symbol name (`system`) or an image of the application's resources (`asset`).
  QString name;

  bool operator==(const PageIcon&) const = default;
};

// One node of the page tree: a section with its pages, or a page.
struct Page {
  // For a section: whether its name shows as a header above its pages (true on pages, where it has
  // no effect).
  bool showName = true;
  std::vector<Page> children;
  PageName name = PageName::account;
  // Absent on sections.
  std::optional<PageIcon> icon;

  bool operator==(const Page&) const = default;
};

// The page tree of the sidebar layout: six sections of twenty pages, built once.
const std::vector<Page>& modernSettingsPages();

// Whether the sidebar lists a page whose shown title is `title` under the search text `filter`: an
// empty filter lists every page, any other the pages whose title contains it, ignoring case. The title
// is matched, not the raw value, so "Language" finds its page and "set" does not find the app-settings
// pages by their keys.
bool pageMatchesFilter(const QString& title, const QString& filter);

// The view the detail column shows for a page.
enum class PageView {
  accountOverview,
  userProfile,
  privacy,
  appearance,
  accessibility,
  about,
  credits,
  advanced,
  diagnostics,
  unimplemented,
};

PageView pageViewFor(PageName name);

}  // namespace tarnwick
