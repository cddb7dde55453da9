// SPDX-License-Identifier: GPL-3.0-or-later

#include "calculator/RatesFile.h"

#include "platform/files/AtomicFile.h"
#include "platform/regional/RegionalText.h"

#include <QFile>
#include <QFileInfo>

namespace {

// Three short lines: anything beyond this is not a rates file and is not read.
constexpr qint64 kMostBytesRead = 64 * 1024;

} // namespace

RatesReading readRatesFile(const QString& path) {
    RatesReading reading;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        reading.failures.append(QFileInfo::exists(path) ? Failure::FileAccess
                                                        : Failure::FileNotFound);
        for (std::size_t i = 0; i < reading.rates.size(); ++i)
            reading.failures.append(Failure::BadFileNameOrNumber);
        return reading;
    }
    QList<QByteArray> lines = file.read(kMostBytesRead).split('\n');
    // The piece after the last line break is a line only when it holds something.
    if (lines.last().isEmpty())
        lines.removeLast();
    for (std::size_t i = 0; i < reading.rates.size(); ++i) {
        const auto index = static_cast<qsizetype>(i);
        if (index >= lines.size()) {
            reading.failures.append(Failure::InputPastEndOfFile);
            continue;
        }
        QByteArray line = lines[index];
        if (line.endsWith('\r'))
            line.chop(1);
        const QString text = QString::fromLatin1(line).trimmed();
        if (text.isEmpty()) {
            reading.rates[i] = Rate();
            continue;
        }
        const auto number = regional::readNumber(text, QLatin1Char('.'));
        if (!number) {
            reading.failures.append(Failure::TypeMismatch);
            reading.rates[i] = Rate::unreadableLine(QString::fromLatin1(line));
            continue;
        }
        reading.rates[i] = Rate::number(*number);
    }
    return reading;
}

QByteArray ratesFileContent(const std::array<Rate, 3>& rates) {
    QByteArray content;
    for (const Rate& rate : rates)
        content += rate.fileText().toLatin1() + "\r\n";
    return content;
}

bool writeRatesFile(const QString& path, const std::array<Rate, 3>& rates) {
    // Replaced as the workbooks are: the old three lines or the new, never a mix, and what a
    // quit killed halfway leaves beside the file is removed by the next quit.
    return atomicfile::replace(path, ratesFileContent(rates)).ok();
}
