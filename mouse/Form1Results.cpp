// "Результаты": the pupil's mark, the results window and res.txt.

#include "Dialogs.h"
#include "FRes.h"
#include "Form1.h"
#include "ResultsFile.h"

#include <QFile>
#include <QFileInfo>
#include <QLocale>

namespace mouse {

namespace {

const QString kTitle = QStringLiteral("Результаты");

// The results window exists once; it has no owner window, so the main window
// takes it down with its other side windows.
FRes* resultsWindow(QPointer<FRes>& window) {
    if (!window)
        window = new FRes();
    return window;
}

QString decimal(int value) {
    return QString::number(value);
}

QString openFailure(const QFile& file) {
    const QFileInfo info(file.fileName());
    if (info.isDir())
        return QStringLiteral("на его месте стоит папка с тем же именем");
    if (info.exists() && !info.isWritable())
        return QStringLiteral("файл защищён от записи");
    if (!info.exists() && !QFileInfo(info.absolutePath()).isWritable())
        return QStringLiteral("в эту папку нельзя записывать");
    return QStringLiteral("файл не открывается для записи (%1)").arg(file.errorString());
}

// Appends the whole line with one write on a file opened for appending, so
// that programs appending to the same file never interleave their lines.
// Returns why it failed, or an empty text.
QString appendLine(const QString& path, const QByteArray& line) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Unbuffered))
        return openFailure(file);
    const qint64 written = file.write(line);
    const QString writeError = file.errorString();
    file.close();
    if (written != line.size())
        return QStringLiteral("запись не удалась, возможно, диск заполнен (%1)").arg(writeError);
    if (file.error() != QFileDevice::NoError)
        return QStringLiteral("запись не удалась (%1)").arg(file.errorString());
    return {};
}

} // namespace

void Form1::Res() {
    const results::PupilRecord pupil = run_.pupilRecord();

    const QString path = QString::fromLatin1(results::kFileName);
    const results::FileTail stored = results::readTail(path);
    // Fewer than nine records, or a file that could not be read to its end:
    // no stored row is shown.
    if (stored.showsStoredRows() && stored.records.size() == results::kShownRecords) {
        FRes* window = resultsWindow(FRes_);
        const auto columns = window->columns();
        // The newest record in the top row.
        for (int j = results::kShownRecords - 1; j >= 0; --j) {
            const results::StoredRecord& record = stored.records.at(results::kShownRecords - 1 - j);
            const auto row = static_cast<std::size_t>(j);
            window->Label1[row]->setCaption(record.name());
            for (std::size_t c = 1; c < 8; ++c)
                (*columns[c])[row]->setCaption(decimal(record.numbers[c - 1]));
        }
    }

    const auto r = static_cast<std::size_t>(FindFreeRow());
    FRes* window = resultsWindow(FRes_);
    QLocale locale;
    locale.setNumberOptions(QLocale::OmitGroupSeparator);
    window->Label1[r]->setCaption(pupil.name);
    window->Label2[r]->setCaption(decimal(pupil.left));
    window->Label3[r]->setCaption(decimal(pupil.right));
    window->Label4[r]->setCaption(decimal(pupil.dbl));
    window->Label5[r]->setCaption(decimal(pupil.move));
    window->Label6[r]->setCaption(decimal(pupil.game1));
    window->Label7[r]->setCaption(decimal(pupil.game2));
    window->Label8[r]->setCaption(
        locale.toString(pupil.total, 'f', QLocale::FloatingPointShortest));

    window->show();
    window->raise();
    window->activateWindow();

    const QString failure = appendLine(path, results::recordLine(pupil));
    if (!failure.isEmpty())
        services_.dialogs.message(
            window, QStringLiteral("Результат не сохранён в файле res.txt: %1.").arg(failure),
            kTitle, MsgButtons::Ok, MsgIcon::Error);
}

int Form1::FindFreeRow() {
    FRes* window = resultsWindow(FRes_);
    for (std::size_t i = 0; i < window->Label1.size(); ++i) {
        if (window->Label1[i]->caption().isEmpty())
            return static_cast<int>(i);
    }
    return 0;
}

} // namespace mouse
