/*
 * Pictures attachments in a message, in the preview window and in the media controller, with their
 * contents served by the service double. Each scene stores bytes under a file id and then hands
 * the view an address with that id in its path, so the two must agree: "210" is reached through
 * attachments/1/210/. The controller scene also drives the shared audio manager, whose state lasts
 * from one shot to the next and makes the order of its steps matter.
 */
#include <QBuffer>
#include <QElapsedTimer>
#include <QImage>
#include <QPainter>

#include "app/media/AttachmentItem.h"
#include "tests/app/media/AttachmentFixtures.h"
#include "tests/app/media/TestClips.h"
#include "tests/app/media/TestDocuments.h"
#include "tests/fakeservice/FakeService.h"
#include "tests/screenshots/Scene.h"
#include "tests/support/EventLoop.h"
#include "tests/support/TestImages.h"

namespace {

using tarnwick::screenshots::SceneContext;

// A picture with something to look at: a gradient with a sun and a hill.
QByteArray landscape(QSize size) {
  // The sky covers the whole rectangle first, which also overwrites the image's uninitialised
  // pixels. The sun and then the hill are painted over it.
  QImage image(size, QImage::Format_ARGB32);
  QPainter painter(&image);
  QLinearGradient sky(0, 0, 0, size.height());
  sky.setColorAt(0, QColor(0x4a, 0x90, 0xd9));
  sky.setColorAt(1, QColor(0xf6, 0xc1, 0x7a));
  painter.fillRect(image.rect(), sky);
  painter.setPen(Qt::NoPen);
  painter.setBrush(QColor(0xff, 0xe0, 0x80));
  // Positions and radii scale with the size: at 1600 by 900 the sun sits at (1152, 270) with a
  // radius of 108. Both radii come from the height, which keeps it round.
  painter.drawEllipse(QPointF(size.width() * 0.72, size.height() * 0.3), size.height() * 0.12, size.height() * 0.12);
  painter.setBrush(QColor(0x3c, 0x7a, 0x4a));
  // The centre lies below the picture, so just the top of the ellipse shows as a hill. At 900 rows
  // it is at y 990 with a vertical radius of 405, which puts the hilltop at y 585.
  painter.drawEllipse(QPointF(size.width() * 0.3, size.height() * 1.1), size.width() * 0.6, size.height() * 0.45);
  painter.end();
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, "PNG");
  return bytes;
}

// Wrapped in a QVariant so that the items can travel to QML in a QVariantList.
QVariant item(const ambrell::Attachment& attachment) { return QVariant::fromValue(tarnwick::test::item(attachment)); }

}  // namespace

// A message with an image, a GIF, a video still with its play button, an audio row and a file row.
TARNWICK_SCENE(media_message) {
  fakeservice::FakeService service;
  if (!service.start()) return;
  service.model().files()["200"] = {"image/png", landscape({1600, 900})};
  service.model().files()["201"] = {"image/gif", tarnwick::test::animatedGifBytes({240, 135}, {QColor(0xe0, 0x70, 0x30), QColor(0x30, 0x90, 0xe0)})};
  // A PNG stands under the id of the attachment declared as video/mp4 below, because the message
  // shows a still and not the clip itself.
  service.model().files()["202"] = {"image/png", landscape({1280, 720})};
  const std::string base = service.baseURL().toString().toStdString();
  using tarnwick::test::attachment;
  // Ids 203 and 204 have no stored file. Their rows are described by the attachment data alone,
  // which gives a byte size such as 1'482'113 and leaves width and height empty.
  const QVariantList attachments = {
      item(attachment("200", "saturday_hike.png", "image/png", 1600, 900, base)),
      item(attachment("201", "wave.gif", "image/gif", 240, 135, base)),
      item(attachment("202", "summit.mp4", "video/mp4", 1280, 720, base)),
      item(attachment("203", "voice_note_from_the_trail.ogg", "audio/ogg", std::nullopt, std::nullopt, base, 1'482'113)),
      item(attachment("204", "route-notes.pdf", "application/pdf", std::nullopt, std::nullopt, base, 246'871)),
  };
  context.shoot({}, SceneContext::qml(QStringLiteral("AttachmentsMessage.qml")), {520, 800}, {{QStringLiteral("attachments"), attachments}}, 900);
}

// The preview window: an image, the beginning of a text file, and the pages of a PDF.
TARNWICK_SCENE(media_preview) {
  fakeservice::FakeService service;
  if (!service.start()) return;
  service.model().files()["210"] = {"image/png", landscape({1600, 900})};
  // The last line carries a tag and an entity, so the picture would show it if the preview treated
  // plain text as markup.
  service.model().files()["211"] = {"text/plain",
                                    "Route notes, Saturday\n=====================\n\n07:30  Car park at the north gate\n"
                                    "08:10  Bridge over the stream; fill the bottles here\n09:45  Ridge path, keep left at the cairn\n"
                                    "11:20  Summit (1,204 m), lunch out of the wind\n13:00  Down by the forest road\n\n"
                                    "<b>Markup stays text</b> & so do entities like &amp;.\n"};
  // Resolves a relative path against the double's address, which is known only once the service
  // has started.
  const auto address = [&](const char* path) { return service.baseURL().resolved(QUrl(QString::fromLatin1(path))); };
  context.shoot(QStringLiteral("image"), SceneContext::qml(QStringLiteral("AttachmentPreview.qml")), {720, 540},
                {{QStringLiteral("attachmentId"), QStringLiteral("210")},
                 {QStringLiteral("url"), address("attachments/1/210/saturday_hike.png")},
                 {QStringLiteral("mimeType"), QStringLiteral("image/png")},
                 {QStringLiteral("fileName"), QStringLiteral("saturday_hike.png")}},
                700);
  context.shoot(QStringLiteral("text"), SceneContext::qml(QStringLiteral("AttachmentPreview.qml")), {720, 540},
                {{QStringLiteral("attachmentId"), QStringLiteral("211")},
                 {QStringLiteral("url"), address("attachments/1/211/route-notes.txt")},
                 {QStringLiteral("mimeType"), QStringLiteral("text/plain")},
                 {QStringLiteral("fileName"), QStringLiteral("route-notes.txt")}},
                700);
  // Two pages of equal size, so that the preview has more than one page to lay out.
  service.model().files()["212"] = {"application/pdf", tarnwick::test::pdfBytes({{595, 842}, {595, 842}})};
  context.shoot(QStringLiteral("pdf"), SceneContext::qml(QStringLiteral("AttachmentPreview.qml")), {720, 540},
                {{QStringLiteral("attachmentId"), QStringLiteral("212")},
                 {QStringLiteral("url"), address("attachments/1/212/route-map.pdf")},
                 {QStringLiteral("mimeType"), QStringLiteral("application/pdf")},
                 {QStringLiteral("fileName"), QStringLiteral("route-map.pdf")}},
                900);
}

// The media controller: stopped and empty, then playing the first of four queued files.
TARNWICK_SCENE(media_controller) {
  fakeservice::FakeService service;
  if (!service.start()) return;
  service.model().files()["220"] = {"audio/wav", tarnwick::test::wavBytes(95)};
  // Taken before anything is queued: the manager belongs to the context, so files added earlier
  // would show up in this picture too.
  context.shoot(QStringLiteral("stopped"), SceneContext::qml(QStringLiteral("MediaControllerPanel.qml")), {360, 420});

  auto& manager = context.services().audioManager;
  for (const char* name : {"voice_note_from_the_trail.ogg", "campfire_song.mp3", "birds at dawn.wav", "wind_on_the_ridge.flac"}) {
    // The four entries share id 220 and so the same WAV data, whatever their extensions say; only
    // the names differ. QUrl's tolerant parsing encodes the spaces in "birds at dawn.wav".
    manager.append(service.baseURL().resolved(QUrl(QStringLiteral("attachments/1/220/") + QLatin1String(name))),
                   QString::fromLatin1(name), QStringLiteral("Hiking Club > #trip-photos"));
  }
  // Index 0 is the first file appended, which leaves the other three waiting in the queue.
  manager.playQueued(0);
  // Until the file plays and the first position reports have filled in its length.
  tarnwick::test::waitUntil([&] { return manager.duration() > 0; }, std::chrono::seconds(10));
  // Comes after the wait for a duration, so that the jump is made in a file whose length is
  // already known.
  manager.seekTo(37);
  // Holds the shot back until the reported position has caught up with the seek. Playback isn't
  // paused, so the dark picture may show a slightly later position than the light one.
  tarnwick::test::waitUntil([&] { return manager.progress() >= 37; }, std::chrono::seconds(5));
  context.shoot(QStringLiteral("queue"), SceneContext::qml(QStringLiteral("MediaControllerPanel.qml")), {360, 420}, {}, 300);
}
