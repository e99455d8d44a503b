/*
 * Draws PNG tiles on demand and caches them by key. png picks a size for the shape and derives a
 * gradient colour from a hash of the key. It writes the name's initials large and, except for
 * logos, the full name below, then encodes the picture as PNG. One mutex covers both the cache and
 * the drawing. Cached bodies are shared pointers, so a caller keeps its picture even after the
 * cache is emptied.
 */
#include "images.h"

#include "catalogue.h"

#include <QBuffer>
#include <QFont>
#include <QImage>
#include <QPainter>
#include <QString>

namespace demo {

namespace {

QString initials(const QString& name) {
    QString out;
    for (const QString& word : name.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        // Takes the first character of each word only when it is a letter or digit, and stops at
        // two: "bbc one news" gives "BO", and "- 24" gives "2".
        if (word[0].isLetterOrNumber()) out += word[0].toUpper();
        if (out.size() == 2) break;
    }
    // An empty name, or one whose words all start with punctuation, gets "?".
    return out.isEmpty() ? QStringLiteral("?") : out;
}

} // namespace

std::shared_ptr<const std::string> Images::png(Shape shape, const std::string& key, const std::string& name) {
    std::lock_guard guard(m_mutex); // text rendering is serialised; pictures are small and cached
    // The key alone decides the picture: a later call with the same key but another name returns
    // the first drawing.
    auto it = m_cache.find(key);
    if (it != m_cache.end()) return it->second;

    QSize size;
    switch (shape) {
    case Shape::Logo:
        size = {128, 128};
        break;
    case Shape::Poster:
        size = {200, 300};
        break;
    case Shape::Backdrop:
        size = {480, 270};
        break;
    case Shape::Still:
        size = {320, 180};
        break;
    }
    uint64_t h = mix(std::hash<std::string>{}(key));
    // Hue is h % 360, saturation falls in 150–229 and value in 110–199, each taken from different
    // bits of the same hash.
    QColor base = QColor::fromHsv(int(h % 360), 150 + int((h >> 9) % 80), 110 + int((h >> 17) % 90));
    QImage image(size, QImage::Format_RGB32);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient gradient(0, 0, size.width(), size.height());
    gradient.setColorAt(0, base.lighter(130));
    gradient.setColorAt(1, base.darker(170));
    p.fillRect(image.rect(), gradient);

    QString title = QString::fromStdString(name).trimmed();
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setBold(true);
    // A 128-pixel logo gets 57-pixel initials (128*45/100); a 300-pixel poster gets 90.
    font.setPixelSize(size.height() * (shape == Shape::Logo ? 45 : 30) / 100);
    p.setFont(font);
    p.setPen(Qt::white);
    QRect top = image.rect();
    if (shape != Shape::Logo) top.setBottom(size.height() * 62 / 100);
    p.drawText(top, Qt::AlignCenter, initials(title));
    if (shape != Shape::Logo) {
        QFont small = font;
        small.setBold(false);
        small.setPixelSize(std::max(11, size.height() / 14));
        p.setFont(small);
        QRect bottom(8, size.height() * 64 / 100, size.width() - 16, size.height() * 34 / 100);
        p.drawText(bottom, Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap, title);
    }
    p.end();

    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    auto body = std::make_shared<const std::string>(bytes.constData(), size_t(bytes.size()));
    // Past 5000 entries the whole cache is dropped before the new body is stored.
    if (m_cache.size() > 5000) m_cache.clear();
    m_cache[key] = body;
    return body;
}

} // namespace demo
