#pragma once
// Where an export is written. The bytes go to a temporary file in the output's
// folder that takes the output's place only when all is written, so a failed
// export leaves the old file, or none. An output that exists and is not a
// regular file (a FIFO, a device) is refused rather than replaced, and so is
// one that is the same file as an input, whatever name it is given. Every
// reason is in Russian, taken from the system's error number.

#include <QIODevice>
#include <QString>
#include <QStringList>

#include <functional>

namespace journal {

// Writes to a descriptor it does not own; a failed write leaves the cause in
// errorString().
class DescriptorDevice : public QIODevice {
public:
    explicit DescriptorDevice(int fd = -1) : fd_(fd) {}
    bool isSequential() const override { return true; }
    // The system's error number of the first failed write, or 0.
    int writeError() const { return writeError_; }

protected:
    qint64 readData(char*, qint64) override { return -1; }
    qint64 writeData(const char* data, qint64 size) override;
    int fd_;
    int writeError_ = 0;
};

class OutputFile final : public DescriptorDevice {
public:
    explicit OutputFile(const QString& path);
    ~OutputFile() override;
    OutputFile(const OutputFile&) = delete;
    OutputFile& operator=(const OutputFile&) = delete;

    // Checks the output against `inputs` and makes the temporary file, open
    // for writing. On false, reason() says why.
    bool begin(const QStringList& inputs);
    // Puts the written file in the output's place.
    bool commit();
    // Why begin(), a write or commit() failed, without the file's name.
    QString reason() const { return reason_; }

private:
    void fail(int errnum);
    void discard();

    QString path_;
    QByteArray target_;
    QByteArray temporary_;
    QString reason_;
};

// Writes `path` through an OutputFile with `write`, refusing `inputs` as
// begin() does. On false `error`, when given, says why, a failed write in
// writeFailureReason()'s words.
bool writeOutputFile(const QString& path, const QStringList& inputs,
                     const std::function<bool(QIODevice&)>& write, QString* error);

// Whether the file at `path` is the file at one of `others` (device and inode).
bool isSameFile(const QString& path, const QStringList& others);

// Why a file cannot be written, in words for the user: a missing or
// unwritable folder first, else the system's cause for `errnum`.
QString writeFailureReason(const QString& path, int errnum);

} // namespace journal
