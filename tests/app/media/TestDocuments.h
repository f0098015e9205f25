/*
 * Writes a minimal PDF by hand and tells whether the PDF library is mapped into the process. The
 * PDF objects are collected first, with numbers fixed by their position, and then written out
 * while their byte offsets are recorded for the cross-reference table.
 */
#pragma once

#include <utility>
#include <vector>

#include <QByteArray>
#include <QFile>
#include <QSize>

namespace tarnwick::test {

// A PDF file with one page of each size (in points), each page white with a blue band at its top
// and a red one at its bottom.
inline QByteArray pdfBytes(const std::vector<QSize>& pages) {
  std::vector<QByteArray> objects;
  const int count = int(pages.size());
  QByteArray kids;
  // Objects 1 and 2 are the catalog and the page tree, so page 0 is object 3 with its content in
  // 4, page 1 is 5 with 6, and so on. The loop below must push in that order.
  for (int page = 0; page < count; ++page) kids += QByteArray::number(3 + 2 * page) + " 0 R ";
  objects.push_back("<< /Type /Catalog /Pages 2 0 R >>");
  objects.push_back("<< /Type /Pages /Kids [" + kids + "] /Count " + QByteArray::number(count) + " >>");
  for (int page = 0; page < count; ++page) {
    const QSize size = pages[std::size_t(page)];
    const QByteArray width = QByteArray::number(size.width() - 20);
    // PDF measures from the bottom left. On a page of 200 by 100 the blue band covers heights 70
    // to 90 and the red one 10 to 30, both 180 wide.
    const QByteArray content = "0 0 1 rg 10 " + QByteArray::number(size.height() - 30) + ' ' + width + " 20 re f " +
                               "1 0 0 rg 10 10 " + width + " 20 re f";
    objects.push_back("<< /Type /Page /Parent 2 0 R /MediaBox [0 0 " + QByteArray::number(size.width()) + ' ' +
                      QByteArray::number(size.height()) + "] /Contents " + QByteArray::number(4 + 2 * page) + " 0 R >>");
    // The length counts the drawing commands alone, not the line breaks that set them off from the
    // stream keywords.
    objects.push_back("<< /Length " + QByteArray::number(content.size()) + " >>\nstream\n" + content + "\nendstream");
  }
  QByteArray pdf = "%PDF-1.4\n";
  std::vector<qsizetype> offsets;
  for (std::size_t i = 0; i < objects.size(); ++i) {
    // Must be noted before the object is appended, since the table refers to the object's first
    // byte.
    offsets.push_back(pdf.size());
    pdf += QByteArray::number(qulonglong(i + 1)) + " 0 obj\n" + objects[i] + "\nendobj\n";
  }
  const qsizetype xref = pdf.size();
  // The count is one more than the objects, because the table begins with the free entry 0.
  pdf += "xref\n0 " + QByteArray::number(qulonglong(objects.size() + 1)) + "\n0000000000 65535 f \n";
  // Table entries have a fixed length of 20 bytes, hence the ten padded digits and the space
  // before the line break.
  for (const qsizetype offset : offsets) pdf += QByteArray::number(qlonglong(offset)).rightJustified(10, '0') + " 00000 n \n";
  pdf += "trailer\n<< /Size " + QByteArray::number(qulonglong(objects.size() + 1)) + " /Root 1 0 R >>\nstartxref\n" +
         QByteArray::number(qlonglong(xref)) + "\n%%EOF\n";
  return pdf;
}

// Whether this process has loaded the PDF library.
inline bool pdfLibraryLoaded() {
  // Linux lists the mapped files of a process here. If the file cannot be opened, the answer is
  // false.
  QFile maps(QStringLiteral("/proc/self/maps"));
  return maps.open(QIODevice::ReadOnly) && maps.readAll().contains("libQt6Pdf");
}

}  // namespace tarnwick::test
