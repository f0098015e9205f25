/*
 * Builds the script that is put into the login page, and renders the image it embeds. The script
 * is cut into three constants at the places where values go in: the image data and the corner
 * radius with its padding. Once running, it empties the page's storage, keeps the real object in a
 * closure and puts a Proxy in its place, so reads and writes pass through the script. Values
 * posted before the web channel opens wait in a queue and leave in order. The restyling waits for
 * window.onload because it needs the page's elements.
 */
#include "app/accounts/LoginPageScript.h"

#include <QBuffer>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>

namespace tarnwick {

namespace {

// Up to the image data of the first style rule.
constexpr const char* kScriptStart = R"JS((function () {
  'use strict';
  localStorage.clear();
  const savedStorage = window.localStorage;
  const savedLog = console.log;
  delete window.localStorage;

  const logShim = (operation, detail) =>
    savedLog.call(console, '%c[LocalStorage Shim]%c', 'color:green;font-weight:700', '', operation, detail);

  // Posts wait until the channel to the application is open.
  let handler = null;
  const waiting = [];
  const post = (value) => {
    if (handler) handler.postMessage(value);
    else waiting.push(value);
  };
  if (typeof QWebChannel === 'function' && window.qt && qt.webChannelTransport) {
    new QWebChannel(qt.webChannelTransport, (channel) => {
      handler = channel.objects.tkEvt;
      while (waiting.length > 0) handler.postMessage(waiting.shift());
    });
  }

  const store = (key, value) => {
    const name = String(key);
    logShim('SET', name === 'token' ? name + ' <- <redacted>' : name + ' <- ' + String(value));
    if (name === 'token') {
      let parsed;
      let readable = true;
      try {
        parsed = JSON.parse(value);
      } catch (error) {
        readable = false;
      }
      if (readable) post(parsed);
    }
    savedStorage[name] = value;
  };
  const read = (key) => {
    const value = savedStorage[key];
    logShim('GET', String(key) + (String(key) === 'token' ? ' -> <redacted>' : ' -> ' + String(value)));
    return typeof value === 'function' ? value.bind(savedStorage) : value;
  };
  const remove = (key) => {
    logShim('DELETE', String(key));
    savedStorage.removeItem(key);
  };

  const shim = new Proxy({}, {
    get(target, name) {
      if (name === 'setItem') return store;
      if (name === 'getItem') return read;
      if (name === 'removeItem') return remove;
      return read(name);
    },
    set(target, name, value) {
      store(name, value);
      return true;
    },
  });
  Object.defineProperty(window, 'localStorage', {value: shim, configurable: true, enumerable: true, writable: true});

  window.onload = () => {
    for (const box of document.querySelectorAll('#app-mount div[class^="characterBackground-"]')) {
      for (const child of Array.from(box.children)) {
        if (child.tagName !== 'DIV') child.remove();
      }
    }
    const style = document.createElement('style');
    style.textContent = `
    #app-mount {
      background: url(data:image/png;base64,)JS";

// From the end of the image data to the corner radius of the sign-in box.
constexpr const char* kScriptMiddle = R"JS();
      background-size: cover;
      background-position: center;
    }
    form[class*="authBox-"]::before, section[class*="authBox-"]::before {
      content: unset;
    }
    form[class*="authBox-"], section[class*="authBox-"] {
      background-color: rgba(0, 0, 0, .7)!important;
      -webkit-backdrop-filter: blur(24px) saturate(140%);
      border-radius: )JS";

// After the radius, "px;", a line break, six spaces and the padding.
constexpr const char* kScriptEnd = R"JS(
    }
    .theme-dark {
      --input-background: rgba(0, 0, 0, .25)!important;
    }
    div[class^="select-"] > div > div:nth-child(2) {
      background-color: var(--input-background)!important;
    }
    .qr-only div[class*="centeringWrapper-"] > div {
      flex-direction: column;
    }
    .qr-only div[class*="mainLoginContainer-"] > div:nth-child(2) {
      display: none;
    }
    .qr-only div[class*="qrLogin-"] {
      display: block!important;
      margin-top: 24px;
    }`;
    document.body.appendChild(style);
  };
})();
)JS";

}  // namespace

// The image text goes in unescaped, inside both a JavaScript template literal and a CSS url().
// Base64's alphabet has no character that could end either one, so callers must pass Base64 and
// nothing else.
QString composeLoginPageScript(const QString& backgroundBase64, bool shrink) {
  QString script = QString::fromUtf8(kScriptStart);
  script += backgroundBase64;
  script += QString::fromUtf8(kScriptMiddle);
  // With `shrink` the rule reads "border-radius: 0px;" followed by "padding: 1rem;". Otherwise it
  // reads "border-radius: 12px;" followed by a line of spaces, and the line break that opens the
  // last constant closes the rule properly in both cases.
  script += QString::number(shrink ? 0 : 12);
  script += QStringLiteral("px;\n      ");
  if (shrink) script += QStringLiteral("padding: 1rem;");
  script += QString::fromUtf8(kScriptEnd);
  return script;
}

QString loginBackgroundBase64() {
  QSvgRenderer renderer(QStringLiteral(":/images/LoginBackground.svg"));
  if (!renderer.isValid()) return {};
  // The PNG gets the SVG's own default size in pixels, and the page's "cover" scales it from
  // there. An SVG with an empty size gives a null image, which the next check turns into empty
  // text.
  QImage image(renderer.defaultSize(), QImage::Format_ARGB32_Premultiplied);
  if (image.isNull()) return {};
  // A new QImage has uninitialised pixels, so they are cleared first; whatever the drawing does
  // not cover stays transparent.
  image.fill(Qt::transparent);
  QPainter painter(&image);
  renderer.render(&painter);
  // Ends painting before the image is read; otherwise the painter would stay active on it until
  // the function returns.
  painter.end();
  QBuffer png;
  png.open(QIODevice::WriteOnly);
  if (!image.save(&png, "PNG")) return {};
  // Base64 is plain ASCII, so the Latin-1 conversion loses nothing.
  return QString::fromLatin1(png.data().toBase64());
}

}  // namespace tarnwick
