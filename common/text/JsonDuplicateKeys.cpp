#include "JsonDuplicateKeys.h"

#include "VisibleText.h"

#include <QByteArray>
#include <QList>
#include <QSet>

namespace {

// An object's keys (each as its bytes, escapes decoded) and the key being
// read, or an array's place.
struct Frame
{
    bool object = false;
    bool keyNext = false; // in an object, after "{" or ","
    qsizetype index = 0;  // in an array
    QByteArray key;
    QSet<QByteArray> keys;
};

// The key's text with JSON's escapes decoded; a key without them is read in
// place, uncopied.
QByteArray keyOf(QByteArrayView raw)
{
    if (!raw.contains('\\'))
        return QByteArray::fromRawData(raw.data(), raw.size());
    QString text;
    for (qsizetype i = 0; i < raw.size(); ++i) {
        const char c = raw[i];
        if (c != '\\' || i + 1 >= raw.size()) {
            const qsizetype start = i;
            while (i + 1 < raw.size() && raw[i + 1] != '\\')
                ++i;
            text += QString::fromUtf8(raw.sliced(start, i - start + 1));
            continue;
        }
        const char escaped = raw[++i];
        switch (escaped) {
        case 'b': text += u'\b'; break;
        case 'f': text += u'\f'; break;
        case 'n': text += u'\n'; break;
        case 'r': text += u'\r'; break;
        case 't': text += u'\t'; break;
        case 'u':
            if (i + 4 < raw.size()) {
                text += QChar(char16_t(raw.sliced(i + 1, 4).toByteArray().toUShort(nullptr, 16)));
                i += 4;
            }
            break;
        default: text += QLatin1Char(escaped); break; // \" \\ \/
        }
    }
    return text.toUtf8();
}

QString pathOf(const QList<Frame> &frames)
{
    QString path = QStringLiteral("$");
    for (const Frame &frame : frames) {
        if (frame.object)
            path += u'.' + VisibleText(QString::fromUtf8(frame.key));
        else
            path += u'[' + QString::number(frame.index) + u']';
    }
    return path;
}

} // namespace

void ForEachDuplicateKey(QByteArrayView json, const std::function<bool(const QString &path)> &found)
{
    QList<Frame> frames;
    for (qsizetype i = 0; i < json.size(); ++i) {
        const char c = json[i];
        switch (c) {
        case '{':
            frames.append(Frame{true, true, 0, {}, {}});
            break;
        case '[':
            frames.append(Frame{});
            break;
        case '}':
        case ']':
            if (!frames.isEmpty())
                frames.removeLast();
            break;
        case ',':
            if (!frames.isEmpty()) {
                Frame &top = frames.last();
                top.keyNext = top.object;
                ++top.index;
            }
            break;
        case '"': {
            const qsizetype start = i + 1;
            for (++i; i < json.size() && json[i] != '"'; ++i) {
                if (json[i] == '\\')
                    ++i;
            }
            if (frames.isEmpty() || !frames.last().keyNext)
                break;
            Frame &top = frames.last();
            top.keyNext = false;
            top.key = keyOf(json.sliced(start, qMin(i, json.size()) - start));
            if (top.keys.contains(top.key)) {
                if (!found(pathOf(frames)))
                    return;
            } else {
                top.keys.insert(top.key);
            }
            break;
        }
        default:
            break;
        }
    }
}
