#include "FuzzCheck.h"

#include "text/ProfileReader.h"

#include <QString>

#include <cstddef>
#include <cstdint>

// The settings and language files: any bytes, GBK or with a UTF-16/UTF-8 mark.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArrayView bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    struct Query
    {
        QStringView section;
        QStringView key;
        int limit;
    };
    for (const Query &q : {Query{u"SYSCONTROL", u"DBConnection", 199}, Query{u"LANGUAGE", u"LADcontrolID", 999},
                           Query{u"LADMSG", u"msg13", 199}, Query{u"", u"", 0}}) {
        const QString value = Profile::readStringFromBytes(bytes, q.section, q.key, q.limit);
        FUZZ_CHECK(value.size() <= q.limit);
        FUZZ_CHECK(!value.contains(u'\n'));
    }
    return 0;
}
