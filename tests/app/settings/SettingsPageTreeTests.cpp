/*
 * Checks the settings sidebar from its data upwards: page names and their raw strings, the tree of
 * sections and pages, the title filter, the route from a page to its view, and the list model that
 * joins these. The model flattens the tree into 26 rows, 6 sections and 20 pages, and identifies
 * them by raw value, while the filter searches the shown titles. Filter and selection are separate
 * state: a filter changes which rows are shown, not which page is selected.
 */
#include <QSignalSpy>

#include <gtest/gtest.h>

#include "app/core/Localizer.h"
#include "app/settings/ModernSettingsModel.h"
#include "app/settings/SettingsPage.h"
#include "tests/support/CheckedModel.h"

namespace tarnwick {
namespace {

TEST(SettingsPageNames, RoundTripThroughTheirRawValuesAndNothingElseNamesAPage) {
  QStringList raws;
  // The cast walks the enumerators by number, so it relies on them running from 0 to pageNameCount
  // - 1 without gaps. The positions checked after the loop (first, 4, 15 and last) also pin their
  // order.
  for (int i = 0; i < pageNameCount; ++i) {
    const auto name = static_cast<PageName>(i);
    const QString raw = rawValue(name);
    raws.append(raw);
    EXPECT_EQ(pageName(raw), name) << raw.toStdString();
  }
  EXPECT_EQ(raws.first(), "Profile");
  EXPECT_EQ(raws[4], "Privacy & Safety");
  EXPECT_EQ(raws[15], "settings.app.appearance");
  EXPECT_EQ(raws.last(), "Diagnostics");
  // A set drops duplicates, so an equal size proves that no two names share a raw value; a shared
  // one could not be mapped back to a single page.
  EXPECT_EQ(QSet<QString>(raws.begin(), raws.end()).size(), pageNameCount);
  // Near misses: the lookup is exact about case and trailing spaces, and neither a prefix of a raw
  // value nor the last part of a dotted key is accepted.
  for (const char* other : {"", "my account", "My Account ", "Appearance", "settings.app", "Diag"})
    EXPECT_EQ(pageName(QString::fromUtf8(other)), std::nullopt) << other;
}

TEST(SettingsPageTree, HasSixSectionsOfTwentyPagesWithTheirTiles) {
  struct Row {
    PageName page;
    const char* icon;
    PageIcon::Resource resource;
  };
  using N = PageName;
  constexpr auto sys = PageIcon::Resource::system;
  constexpr auto asset = PageIcon::Resource::asset;
  // Sections and pages are compared by index, so the order in this table is part of what is
  // tested. The bool is the expected showName: three of the six sections do not show theirs.
  const std::vector<std::tuple<PageName, bool, std::vector<Row>>> expected = {
      {N::userProfileSection, false, {{N::account, "person.fill", sys}}},
      {N::userSection, true, {{N::profile, "person.crop.circle", sys}, {N::privacy, "shield.lefthalf.filled", sys}}},
      {N::paymentSection,
       true,
       {{N::nitro, "NitroSubscriber", asset},
        {N::boost, "ServerBoost", asset},
        {N::subscriptions, "wallet.pass.fill", sys},
        {N::gift, "gift.fill", sys},
        {N::billing, "creditcard.fill", sys}}},
      {N::appSection,
       true,
       {{N::appearance, "circle.lefthalf.filled", sys},
        {N::accessibility, "figure.wave.circle", sys},
        {N::voiceVideo, "waveform", sys},
        {N::textImages, "text.below.photo.fill", sys},
        {N::notifs, "bell.badge.fill", sys},
        {N::keybinds, "keyboard.fill", sys},
        {N::lang, "globe", sys},
        {N::streamer, "camera.on.rectangle.fill", sys}}},
      {N::miscSection, false, {{N::about, "info", sys}, {N::credits, "person.2.fill", sys}}},
      {N::devSection, false, {{N::advanced, "hammer.fill", sys}, {N::diag, "wrench.adjustable.fill", sys}}},
  };
  const auto& tree = modernSettingsPages();
  // This and the size check on the children are ASSERTs because the loops index the expected table
  // with the tree's own indexes; going on after a mismatch could read past its end.
  ASSERT_EQ(tree.size(), expected.size());
  int pages = 0;
  for (std::size_t s = 0; s < tree.size(); ++s) {
    const auto& [name, showName, rows] = expected[s];
    const Page& section = tree[s];
    SCOPED_TRACE(rawValue(section.name).toStdString());
    EXPECT_EQ(section.name, name);
    EXPECT_EQ(section.showName, showName);
    EXPECT_FALSE(section.icon.has_value());
    ASSERT_EQ(section.children.size(), rows.size());
    for (std::size_t p = 0; p < rows.size(); ++p) {
      const Page& page = section.children[p];
      EXPECT_EQ(page.name, rows[p].page);
      EXPECT_TRUE(page.showName);
      EXPECT_TRUE(page.children.empty());
      // Stops the test before the icon is dereferenced; an EXPECT would carry on into an empty
      // optional.
      ASSERT_TRUE(page.icon.has_value());
      EXPECT_EQ(page.icon->name, rows[p].icon);
      EXPECT_EQ(page.icon->resource, rows[p].resource);
      ++pages;
    }
  }
  EXPECT_EQ(pages, 20);
  // Same-coloured neighbours share one colour; the sections' colours differ where the tree says so.
  EXPECT_EQ(tree[2].children[2].icon->baseColor, tree[2].children[4].icon->baseColor);
  // The indexes are positions in the table above: tree[1] holds profile and privacy, and tree[2]
  // starts with nitro.
  EXPECT_NE(tree[1].children[0].icon->baseColor, tree[1].children[1].icon->baseColor);
  EXPECT_EQ(tree[2].children[0].icon->baseColor, QColor(Qt::white));
}

TEST(SettingsPageTree, PagesAreEqualOnlyWhenEveryFieldIs) {
  const Page& account = modernSettingsPages()[0].children[0];
  // The tree is shared, so the changes go to a copy, which is restored before each further step so
  // that exactly one field differs from the original.
  Page other = account;
  EXPECT_EQ(other, account);
  other.icon->baseColor = Qt::red;
  EXPECT_NE(other, account);
  other = account;
  other.icon->resource = PageIcon::Resource::asset;
  EXPECT_NE(other, account);
  other = account;
  other.icon.reset();
  EXPECT_NE(other, account);
  // These two sections both hide their name, have no icon and hold two pages each, so the
  // comparison has to look at the names or into the children.
  EXPECT_NE(modernSettingsPages()[4], modernSettingsPages()[5]);
}

// An empty filter matches, but two blanks are not trimmed down to one, so they find nothing in
// "Language". The whole filter has to occur in the title: "notify" agrees with "Notifications" for
// five letters and then fails on the "y".
TEST(SettingsPageTree, TheFilterMatchesTheShownTitleIgnoringCase) {
  const struct {
    const char* title;
    const char* filter;
    bool shown;
  } cases[] = {
      {"Privacy & Safety", "PRIVACY", true}, {"Privacy & Safety", "", true}, {"Language", "lang", true},
      {"Voice & Video", "voice & v", true},  {"Language", "settings", false}, {"Language", "  ", false},
      {"Notifications", "notify", false},
  };
  for (const auto& c : cases) EXPECT_EQ(pageMatchesFilter(c.title, c.filter), c.shown) << c.title << " / " << c.filter;
}

// The nine routed pages and the eleven unimplemented ones add up to the 20 of the tree. Giving a
// page its own view therefore means moving it from the second list to the first.
TEST(SettingsPageTree, ElevenPagesHaveNoViewOfTheirOwn) {
  using N = PageName;
  const std::vector<std::pair<PageName, PageView>> routed = {
      {N::account, PageView::accountOverview}, {N::profile, PageView::userProfile},
      {N::privacy, PageView::privacy},         {N::appearance, PageView::appearance},
      {N::accessibility, PageView::accessibility}, {N::about, PageView::about},
      {N::credits, PageView::credits},         {N::advanced, PageView::advanced},
      {N::diag, PageView::diagnostics}};
  for (const auto& [page, view] : routed) EXPECT_EQ(pageViewFor(page), view) << rawValue(page).toStdString();
  QStringList unimplemented;
  for (const Page& section : modernSettingsPages())
    for (const Page& page : section.children)
      if (pageViewFor(page.name) == PageView::unimplemented) unimplemented.append(rawValue(page.name));
  EXPECT_EQ(unimplemented, (QStringList{"Nitro", "Server Boost", "Subscriptions", "Gift Inventory", "Billing",
                                        "settings.app.voiceVideo", "settings.app.textImages", "settings.app.notifs",
                                        "settings.app.keybinds", "settings.app.lang", "settings.app.streamer"}));
}

// Gives each test a fresh model and reads it through its roles, as a view would. The checker takes
// a reference to the model, so it has to be declared after it.
class SidebarModel : public ::testing::Test {
 protected:
  // A filtered-out row stays in the model and merely loses its ShownRole, so this walks the full
  // row count and picks the pages still shown. The result holds raw names in row order.
  QStringList shownPages() const {
    QStringList shown;
    for (int row = 0; row < model.rowCount(); ++row) {
      const QModelIndex index = model.index(row);
      if (index.data(ModernSettingsModel::KindRole) == "page" && index.data(ModernSettingsModel::ShownRole).toBool())
        shown.append(index.data(ModernSettingsModel::NameRole).toString());
    }
    return shown;
  }
  // The section headings shown: sections that show their name and that the filter leaves standing.
  QStringList headers() const {
    QStringList shown;
    for (int row = 0; row < model.rowCount(); ++row) {
      const QModelIndex index = model.index(row);
      if (index.data(ModernSettingsModel::ShowsHeaderRole).toBool() && index.data(ModernSettingsModel::ShownRole).toBool())
        shown.append(index.data(ModernSettingsModel::NameRole).toString());
    }
    return shown;
  }

  ModernSettingsModel model;
  test::CheckedModel checked{model};
};

TEST_F(SidebarModel, StartsOnTheAccountPageWithEveryRowAndThreeHeaders) {
  EXPECT_EQ(model.rowCount(), 26);
  EXPECT_EQ(model.selectedPage(), "My Account");
  EXPECT_EQ(model.selectedView(), ModernSettingsModel::View::AccountOverview);
  EXPECT_EQ(shownPages().size(), 20);
  EXPECT_EQ(headers(), (QStringList{"User Settings", "Payment Settings", "App Settings"}));
}

TEST_F(SidebarModel, TheFilterMatchesTheShownTitlesAndHidesEmptySectionsButNeverTheSelection) {
  Localizer localizer;
  // The localizer gives the model the titles to search: with it, "Language" finds the page whose
  // raw value is settings.app.lang.
  model.setLocalizer(&localizer);
  // None of the filters below matches this page, so the repeated check on the selection proves
  // that hiding the selected row does not move it.
  model.select(QStringLiteral("Nitro"));
  using N = PageName;
  // The expected headings depend on the section as well as the page: "account" finds My Account,
  // but its section does not show its name, so no heading is expected.
  const struct {
    const char* filter;
    QStringList pages;
    QStringList headers;
  } cases[] = {
      {"Language", {rawValue(N::lang)}, {"App Settings"}},
      {"notifications", {rawValue(N::notifs)}, {"App Settings"}},
      {"Voice & Video", {rawValue(N::voiceVideo)}, {"App Settings"}},
      {"PRIVACY", {"Privacy & Safety"}, {"User Settings"}},
      {"account", {"My Account"}, {}},
      // The keys are not searched: "set" finds no page although nine keys begin "settings.app.".
      {"set", {}, {}},
      {"settings", {}, {}},
      // Section names are never rows, so "Payment" finds no page although a section is called so.
      {"payment", {}, {}},
      {"nothing like it", {}, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.filter);
    model.setFilter(QString::fromUtf8(c.filter));
    EXPECT_EQ(shownPages(), c.pages);
    EXPECT_EQ(model.shownPageCount(), c.pages.size());
    EXPECT_EQ(headers(), c.headers);
    EXPECT_EQ(model.selectedPage(), "Nitro");
  }
  model.setFilter(QString());
  EXPECT_EQ(model.shownPageCount(), 20);
  EXPECT_EQ(headers().size(), 3);
}

TEST_F(SidebarModel, AChangeOfFilterAnnouncesExactlyTheRowsItShowsOrHides) {
  Localizer localizer;
  model.setLocalizer(&localizer);
  // The spy is created after the localizer is set, so it counts just what the filter causes. Going
  // from no filter to "Language" leaves one page and its section standing, and 26 - 2 = 24 rows
  // change, each with its own signal.
  QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
  model.setFilter(QStringLiteral("Language"));
  // The 19 other pages and the 5 other sections, the shown role only.
  EXPECT_EQ(changed.size(), 24);
  for (const auto& arguments : changed) EXPECT_EQ(arguments.at(2).value<QList<int>>(), QList<int>{ModernSettingsModel::ShownRole});
  changed.clear();
  // "Lang" leaves the same page and section standing as "Language" did. No row changes, so a
  // signal here would make views refresh for nothing.
  model.setFilter(QStringLiteral("Lang"));
  EXPECT_EQ(changed.size(), 0);
}

TEST_F(SidebarModel, SelectionMovesOnlyToPages) {
  QSignalSpy selected(&model, &ModernSettingsModel::selectedPageChanged);
  model.select(QStringLiteral("Nitro"));
  EXPECT_EQ(model.selectedView(), ModernSettingsModel::View::Unimplemented);
  // A section, two names that are no page, and the page already selected: none of them may move
  // the selection or send the signal again, so the count below stays at 1.
  for (const char* ignored : {"App Settings", "Log Out", "no such page", "Nitro"}) model.select(QString::fromUtf8(ignored));
  EXPECT_EQ(model.selectedPage(), "Nitro");
  EXPECT_EQ(selected.size(), 1);
  model.select(QStringLiteral("Diagnostics"));
  EXPECT_EQ(model.selectedView(), ModernSettingsModel::View::Diagnostics);
  int selectedRows = 0;
  // Each toBool() adds 0 or 1, so the sum counts the selected rows. A sum of 2 would mean that the
  // earlier row kept its mark.
  for (int row = 0; row < model.rowCount(); ++row) selectedRows += model.index(row).data(ModernSettingsModel::SelectedRole).toBool();
  EXPECT_EQ(selectedRows, 1);
}

}  // namespace
}  // namespace tarnwick
