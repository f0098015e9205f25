// Decoding and scaling served photos to the size a message row draws them at: 100 images of 1 to 4
// megapixels, fetched from a loopback HTTP server by the application's image loader (network, URL
// cache on disk, decoding on its workers), against QImageReader decoding the same bytes to the same
// sizes, one after another in this thread, in the same run:
//   tarnwick-bench-images [--benchmark_…]
// Figures: images per second of each, and the heap each holds at its peak above what was in use
// before it started (glibc's count of bytes in use, sampled every millisecond).
#include <malloc.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include <QBuffer>
#include <QCoreApplication>
#include <QImage>
#include <QImageReader>
#include <QNetworkDiskCache>
#include <QPainter>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include "app/media/ImageLoader.h"
#include "app/media/ResizedDimens.h"
#include "bench/FigureReporter.h"
#include "bench/support/LoopbackFileServer.h"

namespace {

using Clock = std::chrono::steady_clock;
using tarnwick::ImageLoader;

constexpr int kImages = 100;

// Camera and screen sizes from 1 to 4 megapixels, in landscape and portrait.
constexpr QSize kSizes[] = {{1280, 800}, {1440, 1080}, {1600, 1200}, {1920, 1080}, {2048, 1536},
                            {2304, 1728}, {1080, 1440}, {1200, 1600}, {1536, 2048}, {1728, 2304}};

double heapInUse() {
  const struct mallinfo2 info = mallinfo2();
  return static_cast<double>(info.uordblks + info.hblkhd);
}

// The largest heap in use, less what was in use when it was made, until it is stopped.
class HeapPeak {
 public:
  HeapPeak() : baseline_(heapInUse()), peak_(baseline_) {
    sampler_ = std::thread([this] {
      while (running_.load()) {
        peak_ = std::max(peak_.load(), heapInUse());
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
      }
    });
  }
  double stopMegabytes() {
    running_ = false;
    sampler_.join();
    return std::max(0.0, peak_.load() - baseline_) / 1e6;
  }

 private:
  double baseline_;
  std::atomic<double> peak_;
  std::atomic<bool> running_{true};
  std::thread sampler_;
};

struct Photo {
  QString path;
  QByteArray bytes;
  QSize rowSize;
};

// A photo-like picture: a sky gradient, soft shapes and sensor noise, so that the encoders have as
// much to do as with a real photo. Three in four are JPEG, the others PNG.
QByteArray makePhoto(QSize size, int index, std::mt19937& random) {
  QImage image(size, QImage::Format_RGB32);
  QPainter painter(&image);
  QLinearGradient sky(0, 0, size.width() * 0.3, size.height());
  sky.setColorAt(0, QColor::fromHsv(int(random() % 360), 120, 230));
  sky.setColorAt(1, QColor::fromHsv(int(random() % 360), 160, 120));
  painter.fillRect(image.rect(), sky);
  painter.setPen(Qt::NoPen);
  for (int shape = 0; shape < 40; ++shape) {
    painter.setBrush(QColor::fromHsv(int(random() % 360), int(random() % 256), int(random() % 256), 140));
    const int w = 40 + int(random() % unsigned(size.width() / 3));
    const int h = 40 + int(random() % unsigned(size.height() / 3));
    painter.drawEllipse(int(random() % unsigned(size.width())) - w / 2, int(random() % unsigned(size.height())) - h / 2, w, h);
  }
  painter.end();
  for (int y = 0; y < size.height(); ++y) {
    auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
    for (int x = 0; x < size.width(); ++x) {
      const int noise = int(random() % 17) - 8;
      const QRgb pixel = line[x];
      line[x] = qRgb(std::clamp(qRed(pixel) + noise, 0, 255), std::clamp(qGreen(pixel) + noise, 0, 255),
                     std::clamp(qBlue(pixel) + noise, 0, 255));
    }
  }
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  const bool png = index % 4 == 3;
  image.save(&buffer, png ? "PNG" : "JPEG", png ? -1 : 85);
  return bytes;
}

std::vector<Photo> makePhotos(tarnwick::bench::LoopbackFileServer& server) {
  std::mt19937 random(20261227);
  std::vector<Photo> photos;
  for (int index = 0; index < kImages; ++index) {
    const QSize size = kSizes[index % std::size(kSizes)];
    Photo photo;
    photo.path = QStringLiteral("/attachments/1/%1/photo-%1.%2").arg(index).arg(index % 4 == 3 ? "png" : "jpg");
    photo.bytes = makePhoto(size, index, random);
    const tarnwick::ResizedDimens dimens = tarnwick::getResizedDimens(size.width(), size.height(), QUrl());
    photo.rowSize = QSize(int(dimens.width), int(dimens.height));
    server.add(photo.path, {index % 4 == 3 ? "image/png" : "image/jpeg", photo.bytes});
    photos.push_back(std::move(photo));
  }
  return photos;
}

void report(benchmark::State& state, const std::string& figure, Clock::duration elapsed, std::int64_t iterations,
            double peakMegabytes) {
  const double seconds = std::chrono::duration<double>(elapsed).count() / double(iterations);
  state.counters[figure + " images/s"] = kImages / seconds;
  state.counters[figure + "_peak_heap MB"] = peakMegabytes;
}

// Each pass starts cold: a new loader with an empty URL cache, so every image crosses the network.
void loaderPass(benchmark::State& state, tarnwick::bench::LoopbackFileServer& server, const std::vector<Photo>& photos) {
  Clock::duration elapsed{};
  std::int64_t passes = 0;
  double peak = 0;
  for (auto _ : state) {
    state.PauseTiming();
    QTemporaryDir cacheFolder;
    auto* cache = new QNetworkDiskCache;
    cache->setCacheDirectory(cacheFolder.filePath(QStringLiteral("urlcache")));
    ImageLoader loader(cache);
    QObject context;
    int delivered = 0;
    int failed = 0;
    state.ResumeTiming();
    const auto start = Clock::now();
    HeapPeak heap;
    for (const Photo& photo : photos) {
      loader.loadImage(server.url(photo.path), photo.rowSize, &context, [&](const ImageLoader::ImageResult& result) {
        ++delivered;
        failed += result.ok() ? 0 : 1;
      });
    }
    while (delivered < kImages) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    elapsed += Clock::now() - start;
    peak = std::max(peak, heap.stopMegabytes());
    ++passes;
    if (failed > 0) state.SkipWithError("an image did not load");
  }
  report(state, "image_loader", elapsed, passes, peak);
}

void readerPass(benchmark::State& state, const std::vector<Photo>& photos) {
  Clock::duration elapsed{};
  std::int64_t passes = 0;
  double peak = 0;
  for (auto _ : state) {
    const auto start = Clock::now();
    HeapPeak heap;
    for (const Photo& photo : photos) {
      QByteArray bytes = photo.bytes;
      QBuffer buffer(&bytes);
      buffer.open(QIODevice::ReadOnly);
      QImageReader reader(&buffer);
      reader.setScaledSize(ImageLoader::decodeSize(reader.size(), photo.rowSize));
      const QImage image = reader.read();
      if (image.isNull()) state.SkipWithError("an image did not decode");
      benchmark::DoNotOptimize(image.constBits());
    }
    elapsed += Clock::now() - start;
    peak = std::max(peak, heap.stopMegabytes());
    ++passes;
  }
  report(state, "image_reader_ref", elapsed, passes, peak);
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication application(argc, argv);
  benchmark::Initialize(&argc, argv);
  tarnwick::bench::LoopbackFileServer server;
  if (!server.start()) {
    std::fputs("the loopback server cannot listen\n", stderr);
    return 1;
  }
  const std::vector<Photo> photos = makePhotos(server);
  qint64 bytes = 0;
  for (const Photo& photo : photos) bytes += photo.bytes.size();
  std::fprintf(stderr, "images: %d, %.1f MB encoded\n", kImages, double(bytes) / 1e6);

  tarnwick::bench::FigureReporter reporter;
  benchmark::RegisterBenchmark("image_loader", [&](benchmark::State& state) { loaderPass(state, server, photos); })
      ->UseRealTime()
      ->Unit(benchmark::kMillisecond);
  reporter.expect("image_loader");
  benchmark::RegisterBenchmark("image_reader_ref", [&](benchmark::State& state) { readerPass(state, photos); })
      ->UseRealTime()
      ->Unit(benchmark::kMillisecond);
  reporter.expect("image_reader_ref");
  reporter.compare("image_loader", "image_reader_ref");
  const std::size_t ran = benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return ran == 0 || reporter.anyFailed() ? 1 : 0;
}
