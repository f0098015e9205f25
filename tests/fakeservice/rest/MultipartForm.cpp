/*
 * Takes an upload body apart in one forward pass over its bytes. parse gets the boundary from the
 * content type, then walks from boundary to boundary, reading each part's headers and copying its
 * data unchanged. A break in the form gives nothing at all, not the parts read so far.
 */
#include "tests/fakeservice/rest/MultipartForm.h"

#include <QList>

namespace fakeservice {

namespace {

std::optional<QByteArray> boundaryOf(const QByteArray& contentType) {
  const QList<QByteArray> pieces = contentType.split(';');
  if (pieces.front().trimmed().toLower() != "multipart/form-data") return std::nullopt;
  for (const QByteArray& piece : pieces.mid(1)) {
    const QByteArray parameter = piece.trimmed();
    if (!parameter.toLower().startsWith("boundary=")) continue;
    QByteArray boundary = parameter.mid(9);
    // The boundary may arrive quoted; the quotes are not part of it.
    if (boundary.size() >= 2 && boundary.startsWith('"') && boundary.endsWith('"')) boundary = boundary.mid(1, boundary.size() - 2);
    if (!boundary.isEmpty()) return boundary;
  }
  return std::nullopt;
}

// The value of `key="…"` in a disposition line; a quote inside arrives escaped, so the value ends
// at the next quote.
std::optional<QByteArray> quotedParameter(const QByteArray& line, const QByteArray& key) {
  const QByteArray opening = key + "=\"";
  for (qsizetype at = line.indexOf(opening); at >= 0; at = line.indexOf(opening, at + 1)) {
    // Without this check, asking for name would also match the tail of filename: in
    // filename="a.png" the text name=" comes right after an "e", so it is skipped.
    if (at > 0 && line[at - 1] != ' ' && line[at - 1] != ';') continue;
    const qsizetype start = at + opening.size();
    const qsizetype end = line.indexOf('"', start);
    if (end < 0) return std::nullopt;
    return line.mid(start, end - start);
  }
  return std::nullopt;
}

}  // namespace

const MultipartForm::Part* MultipartForm::part(const QByteArray& name) const {
  for (const auto& part : parts)
    if (part.name == name) return &part;
  return nullptr;
}

std::optional<MultipartForm> MultipartForm::parse(const QByteArray& contentType, const QByteArray& body) {
  const auto boundary = boundaryOf(contentType);
  if (!boundary) return std::nullopt;
  const QByteArray opening = "--" + *boundary;
  // The line break before a boundary belongs to the boundary, so it must not end up in the part's
  // data. Data that itself ends in a line break keeps its own.
  const QByteArray separator = "\r\n" + opening;
  if (!body.startsWith(opening)) return std::nullopt;

  MultipartForm form;
  qsizetype position = opening.size();
  while (true) {
    // Here position stands just past a boundary. Two dashes end the form, and whatever follows
    // them is ignored; a line break opens another part.
    if (body.mid(position, 2) == "--") return form;  // the closing boundary
    if (body.mid(position, 2) != "\r\n") return std::nullopt;
    position += 2;
    const qsizetype headEnd = body.indexOf("\r\n\r\n", position);
    if (headEnd < 0) return std::nullopt;
    Part part;
    // Splitting at the line feed leaves a carriage return on the line, which trimmed() removes.
    for (const QByteArray& line : body.mid(position, headEnd - position).split('\n')) {
      const QByteArray header = line.trimmed();
      const qsizetype colon = header.indexOf(':');
      if (colon < 0) return std::nullopt;
      const QByteArray name = header.left(colon).trimmed().toLower();
      const QByteArray value = header.mid(colon + 1).trimmed();
      if (name == "content-disposition") {
        part.name = quotedParameter(value, "name").value_or(QByteArray());
        part.filename = quotedParameter(value, "filename");
      } else if (name == "content-type") {
        part.contentType = value;
      }
    }
    const qsizetype dataStart = headEnd + 4;
    const qsizetype dataEnd = body.indexOf(separator, dataStart);
    if (dataEnd < 0) return std::nullopt;
    part.data = body.mid(dataStart, dataEnd - dataStart);
    form.parts.push_back(std::move(part));
    position = dataEnd + separator.size();
  }
}

}  // namespace fakeservice
