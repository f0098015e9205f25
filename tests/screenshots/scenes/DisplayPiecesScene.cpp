#include <QBuffer>
#include <QImage>

#include "tests/fakeservice/FakeService.h"
#include "tests/screenshots/Scene.h"
#include "tests/support/TestImages.h"

// The shared display pieces: avatars with every status at every size, the bot and webhook badges,
// markdown in both syntaxes and a sentence with a hostile value, remote images and a GIF frame.
TARNWICK_SCENE(display_pieces) {
  fakeservice::FakeService service;
  if (!service.start()) return;
  QImage avatar(160, 160, QImage::Format_ARGB32);
  for (int y = 0; y < avatar.height(); ++y)
    for (int x = 0; x < avatar.width(); ++x) avatar.setPixelColor(x, y, QColor::fromHsv((x + y) % 360, 160, 230));
  QByteArray avatarBytes;
  QBuffer buffer(&avatarBytes);
  buffer.open(QIODevice::WriteOnly);
  avatar.save(&buffer, "PNG");
  service.model().files()["100"] = {"image/png", avatarBytes};
  service.model().files()["101"] = {"image/gif", tarnwick::test::animatedGifBytes({48, 32}, {QColor(0xe0, 0x70, 0x30), QColor(0x30, 0x90, 0xe0)})};
  const auto file = [&](const char* path) { return service.baseURL().resolved(QUrl(QString::fromLatin1(path))).toString(); };
  context.shoot({}, tarnwick::screenshots::SceneContext::qml(QStringLiteral("DisplayPiecesGallery.qml")), {900, 760},
                {{QStringLiteral("avatarURL"), file("attachments/1/100/avatar.png")},
                 {QStringLiteral("gifURL"), file("attachments/1/101/wave.gif")},
                 {QStringLiteral("missingURL"), file("attachments/1/999/gone.png")}},
                800);
}
