/*
 * Checks that the symbols drawn by the application's views exist as SVG files and that the image
 * provider renders them properly. A small scanner pulls symbol names out of QML text with regular
 * expressions, and is itself tested on a sample before its results are checked against the icon
 * map. Other tests walk the icon folders in the source tree and inspect single pixels of rendered
 * images.
 */
#include <QFileInfo>
#include <QHash>
#include <QImage>
#include <QSvgRenderer>

#include <gtest/gtest.h>

#include "app/core/IconMap.h"
#include "app/core/SymbolImageProvider.h"
#include "tests/support/AppSourceScan.h"

namespace tarnwick {
namespace {

// The symbol names a QML file draws: `name: …` inside a SymbolIcon, and `symbol: …` (FlatButton's
// label symbol) anywhere; every string literal of the bound expression counts, so `name: muted ?
// "speaker.slash" : "speaker"` names both.
QList<test::SourceLiteral> symbolNamesIn(const QString& source, const QString& file) {
  static const QRegularExpression block(QStringLiteral(R"(\bSymbolIcon\s*\{)"));
  // Only a `name` that begins its line counts, which leaves out `property string name:`. The text
  // taken runs to the end of the line, but just its quoted parts are used later.
  static const QRegularExpression nameLine(QStringLiteral(R"re((?m)^\s*name\s*:(?<text>[^\n]*))re"));
  // A `symbol` may also follow a semicolon, comma or opening brace. The text stops at the next
  // such separator, so in `{ symbol: "cpu", key: "x" }` the "x" is not taken for a symbol.
  static const QRegularExpression symbolLine(QStringLiteral(R"re((?m)(?:^|[;{,])\s*symbol\s*:(?<text>[^\n;},]*))re"));
  // The closing quote must be of the same kind as the opening one, as QML allows both.
  static const QRegularExpression literal(QStringLiteral(R"re((["'])(?<text>[^"'\\]+)\1)re"));
  QList<test::SourceLiteral> expressions;
  auto blocks = block.globalMatch(source);
  while (blocks.hasNext()) {
    const auto match = blocks.next();
    // The block runs to its matching brace; names of blocks nested in it are theirs, not its own.
    int depth = 0;
    // Starts on the opening brace itself, so the first step raises the depth to 1 and the matching
    // brace brings it back to 0. In a block that is never closed, the body runs to the end of the
    // source.
    qsizetype end = match.capturedEnd() - 1;
    for (; end < source.size(); ++end) {
      if (source[end] == u'{') ++depth;
      if (source[end] == u'}' && --depth == 0) break;
    }
    QString body = source.mid(match.capturedEnd(), end - match.capturedEnd());
    // Each pass removes the innermost pairs of braces, so nesting goes from the inside out: `a { b
    // { c } }` becomes `a { b  }` and then `a `. A nested SymbolIcon is not lost, since the outer
    // search resumes just after each opening brace and finds it as a block of its own.
    static const QRegularExpression nested(QStringLiteral(R"(\{[^{}]*\})"));
    while (body.contains(nested)) body.replace(nested, QString());
    for (const auto& expression : test::findLiterals(body, nameLine, file)) expressions.append(expression);
  }
  // Searched in the whole source and not per block. These names therefore come after those of all
  // the SymbolIcon blocks, an order the sample test below depends on.
  for (const auto& expression : test::findLiterals(source, symbolLine, file)) expressions.append(expression);

  QList<test::SourceLiteral> names;
  // The second pass splits each expression into its literals, so a conditional yields a name for
  // both of its outcomes.
  for (const auto& expression : expressions)
    for (const auto& name : test::findLiterals(expression.text, literal, file)) names.append({name.text, file, expression.line});
  return names;
}

TEST(Icons, NamesAreFoundInTheViews) {
  const QString source = QStringLiteral(R"(
    SymbolIcon { name: "gear"; size: 16 }
    SymbolIcon {
        id: icon
        name: root.muted ? "speaker.slash" : 'speaker'
        Text { property string name: "not.an.icon" }
    }
    FlatButton { text: "Switch"; symbol: "arrow.left.arrow.right" }
    Repeater { model: [{ symbol: "cpu", key: "not.an.icon.either" }] }
    Item { property string name: "other" }
  )");
  QStringList found;
  for (const auto& name : symbolNamesIn(source, {})) found.append(name.text);
  EXPECT_EQ(found, (QStringList{"gear", "speaker.slash", "speaker", "arrow.left.arrow.right", "cpu"}));
}

TEST(Icons, EverySymbolNamedInTheViewsIsShipped) {
  QStringList missing;
  for (const QString& path : test::appSourceFiles({QStringLiteral("qml")})) {
    for (const auto& name : symbolNamesIn(test::readSource(path), test::relativeToRepository(path))) {
      // An empty path is the icon map's answer for a name it does not have. Missing names are
      // collected rather than failed at once, so one run lists them all.
      if (!IconMap::resourcePath(name.text).isEmpty()) continue;
      missing.append(QStringLiteral("%1:%2: \"%3\"").arg(name.file).arg(name.line).arg(name.text));
    }
  }
  EXPECT_TRUE(missing.isEmpty()) << "symbols without an SVG in app/<subsystem>/icons/:\n" << missing.join(u'\n').toStdString();
}

TEST(Icons, EachNameIsShippedOnceAsAValidDrawing) {
  QHash<QString, QString> folders;
  QStringList faults;
  // Walks the source tree rather than asking the icon map, which gives one path per name and so
  // could not show that two folders hold the same name.
  QDirIterator it(QStringLiteral(TARNWICK_SOURCE_DIR "/app"), {QStringLiteral("*.svg")}, QDir::Files, QDirIterator::Subdirectories);
  while (it.hasNext()) {
    const QFileInfo file(it.next());
    if (file.dir().dirName() != QLatin1String("icons")) continue;
    // Symbol names contain dots, so only the last suffix may go: "arrow.left.svg" gives
    // "arrow.left", where baseName() would give "arrow".
    const QString name = file.completeBaseName();
    const QString where = test::relativeToRepository(file.filePath());
    // Must come before the insert, which replaces the earlier file's entry.
    if (folders.contains(name)) faults.append(where + QStringLiteral(" has the name of ") + folders[name]);
    folders.insert(name, where);
    if (IconMap::resourcePath(name).isEmpty()) faults.append(where + QStringLiteral(": not a symbol name"));
    QSvgRenderer renderer(file.filePath());
    if (!renderer.isValid() || renderer.defaultSize().isEmpty()) faults.append(where + QStringLiteral(": not a valid SVG"));
  }
  // A walk that found no icons would leave `faults` empty too, so this keeps a wrong folder from
  // passing.
  EXPECT_GT(folders.size(), 0);
  EXPECT_TRUE(faults.isEmpty()) << faults.join(u'\n').toStdString();
}

// The system symbols that the views of the application draw, as a list of their own: each is shipped
// before the view that needs it is written.
TEST(Icons, EverySymbolTheViewsNeedIsShipped) {
  const char* const needed[] = {
      "arrow.clockwise", "arrow.down.circle", "arrow.left", "arrow.left.arrow.right", "arrow.right",
      "arrowshape.turn.up.left.circle.fill", "arrowshape.turn.up.left.fill", "at", "bell.badge.fill",
      "bolt.horizontal.fill", "camera.on.rectangle.fill", "chart.bar.doc.horizontal", "checkmark", "checkmark.circle",
      "chevron.left", "circle", "circle.fill", "circle.lefthalf.filled", "cpu", "creditcard.fill", "doc",
      "doc.plaintext", "doc.richtext", "doc.richtext.fill", "doc.text", "doc.text.image", "doc.viewfinder.fill",
      "doc.zipper", "dollarsign.circle", "ellipsis", "exclamationmark.circle", "exclamationmark.square",
      "exclamationmark.triangle.fill", "face.smiling", "face.smiling.fill", "figure.wave.circle", "film",
      "folder.fill", "forward.end.fill", "gear", "gift.fill", "globe", "hammer", "hammer.fill", "info", "keyboard",
      "keyboard.fill", "link", "lock.fill", "macwindow", "megaphone.fill", "minus.circle", "moon.fill",
      "newspaper.fill", "number", "number.circle.fill", "paperclip", "pause.fill", "pencil", "pencil.and.outline",
      "person", "person.2", "person.2.fill", "person.crop.circle", "person.fill", "phone.fill", "photo.fill",
      "pin.fill", "play.circle", "play.fill", "plus", "plus.circle", "plus.circle.fill", "qrcode", "questionmark",
      "questionmark.circle", "rectangle.portrait.and.arrow.right", "repeat", "repeat.1", "rhombus.fill",
      "shield.lefthalf.filled", "speaker.wave.2.fill", "square.on.square", "square.slash", "text.append",
      "text.below.photo.fill", "trash.square.fill", "wallet.pass.fill", "waveform", "wifi.slash",
      "wrench.adjustable.fill", "x.circle.fill", "xmark", "xmark.bin.fill", "xmark.circle.fill"};
  QStringList missing;
  for (const char* name : needed)
    if (IconMap::resourcePath(QString::fromLatin1(name)).isEmpty()) missing.append(QString::fromLatin1(name));
  EXPECT_TRUE(missing.isEmpty()) << missing.join(u' ').toStdString();
}

TEST(Icons, AreTintedAndWhiteCutsHoles) {
  SymbolImageProvider provider;
  QSize size;
  // The id is the symbol's name, a slash and the colour, whose "#" is written as %23 because a
  // plain one would begin a URL's fragment.
  const QImage image = provider.requestImage(QStringLiteral("xmark.circle.fill/%23ff0000"), &size, QSize(48, 48));
  ASSERT_EQ(size, QSize(48, 48));
  // The middle of the cross is cut out of the disk; the disk around it is red.
  EXPECT_EQ(qAlpha(image.pixel(24, 24)), 0);
  // Sixteen pixels above the centre of the 48-pixel tile lies on the disk but clear of the cross.
  // The corner checked next lies outside the disk and must stay transparent.
  const QColor ring = image.pixelColor(24, 8);
  EXPECT_EQ(ring, QColor(255, 0, 0));
  EXPECT_EQ(qAlpha(image.pixel(1, 1)), 0);
}

TEST(Icons, AnUnknownNameDrawsAnEmptyTile) {
  IconMap map;
  EXPECT_EQ(map.source(QStringLiteral("no.such.symbol"), QStringLiteral("#000000")), QString());
  // A name that climbs out of the icon folder is treated like an unknown one and gives no source.
  EXPECT_EQ(map.source(QStringLiteral("../strings/shell"), QStringLiteral("#000000")), QString());
  SymbolImageProvider provider;
  QSize size;
  // Asks the provider directly, past the map's empty source: it still has to return a tile of the
  // requested size.
  const QImage image = provider.requestImage(QStringLiteral("no.such.symbol/%23000000"), &size, QSize(16, 16));
  EXPECT_EQ(size, QSize(16, 16));
  // Asserting, rather than expecting, ends the test at the first visible pixel instead of
  // reporting up to 256 of them.
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 16; ++x) ASSERT_EQ(qAlpha(image.pixel(x, y)), 0);
}

}  // namespace
}  // namespace tarnwick
