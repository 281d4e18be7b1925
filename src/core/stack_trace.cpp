// The current call's stack from glibc's backtrace, with C++ names demangled where possible.
#include "core/stack_trace.h"

#include <QStringList>
#include <cstdlib>
#include <cxxabi.h>
#include <execinfo.h>

namespace palvik {

namespace {

// "binary(_ZN6palvik3fooEv+0x12) [0x4011]" with the mangled part demangled.
QString demangled(const char *line) {
    QString text = QString::fromLocal8Bit(line);
    const qsizetype open = text.indexOf(u'(');
    const qsizetype plus = text.indexOf(u'+', open);
    if (open < 0 || plus < 0 || plus == open + 1) return text;
    const QByteArray mangled = text.mid(open + 1, plus - open - 1).toLocal8Bit();
    int status = 0;
    char *name = abi::__cxa_demangle(mangled.constData(), nullptr, nullptr, &status);
    if (status == 0 && name) text.replace(open + 1, plus - open - 1, QString::fromUtf8(name));
    std::free(name);
    return text;
}

} // namespace

QString currentStackTrace(int skipFrames) {
    void *frames[64];
    const int count = backtrace(frames, 64);
    char **symbols = backtrace_symbols(frames, count);
    if (!symbols) return {};
    QStringList lines;
    for (int i = 1 + skipFrames; i < count; ++i)
        lines << QStringLiteral("#%1 ").arg(i - 1 - skipFrames) + demangled(symbols[i]);
    std::free(symbols);
    return lines.join(u'\n');
}

} // namespace palvik
