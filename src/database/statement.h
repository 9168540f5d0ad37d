#pragma once

#include "values/mask.h"

#include <QStringList>

#include <memory>
#include <stdexcept>
#include <vector>

namespace talmira {

enum class Outcome {
    Done,
    NoRow,
    Duplicate,
    Locked,
    Failed,
    Lost,  ///< The link to the server broke: the transaction went with it.
    Undone ///< The server rolled the whole transaction back, as the victim of a deadlock; the link holds.
};

/// SQL text with a `?` for each value.
struct Statement {
    enum class Effect {
        Reads,
        Locks,
        Writes,
        Unknown ///< Free text: it is not kept prepared, and its result describes itself.
    };

    /// What the statement is to the transaction around it.
    enum class Kind {
        Plain,
        /// A step of the transaction itself: a savepoint made, kept or undone, or the transaction ended and
        /// begun again. A driver sends it as it stands, with no savepoint of its own around it.
        Step
    };

    QString text;
    std::vector<Value> parameters = {};
    Effect effect = Effect::Unknown;
    std::vector<Mask> columns = {}; ///< How to read the result, by position.
    /// The result may keep rows as the driver delivered them (`Result::delivered`), for a reader that makes
    /// each row's values only when it needs them.
    bool mayDeliver = false;
    /// Of free text: the most rows read; those beyond are left unread, and the result says so. None when 0.
    size_t rowLimit = 0;
    /// Of free text: the most memory that the values of the rows read may take (`heldBytes`). The row that
    /// would pass it is dropped, its text read no further, and the rest is left unread, as beyond `rowLimit`.
    /// None when 0.
    size_t byteLimit = 0;
    Kind kind = Kind::Plain;
};

/// Roughly what a row's values take in memory: a text two bytes a character, and a little for every value.
size_t heldBytes(const std::vector<Value>& row);

/// Why a result holds fewer rows than its statement gave.
enum class Cut {
    None,
    Rows, ///< It reached the statement's `rowLimit`.
    Bytes ///< It reached its `byteLimit`.
};

/// Rows as a driver delivered them. A row's values are made when it is asked for, so that a long result
/// costs its statement and whatever of it is looked at.
class DeliveredRows {
public:
    virtual ~DeliveredRows() = default;
    virtual size_t size() const = 0;
    virtual std::vector<Value> values(size_t row) const = 0;
};

struct Result {
    Outcome outcome = Outcome::Done;
    std::vector<std::vector<Value>> rows = {};
    /// The rows after `rows`, where the statement allowed it.
    std::shared_ptr<const DeliveredRows> delivered = {};
    qint64 affected = 0;
    QStringList columnNames = {}; ///< Of free text only, like the masks.
    std::vector<Mask> columnMasks = {};
    int errorCode = 0;
    QString sqlState = {};  ///< Of a server's refusal, where its driver tells one.
    QString errorText = {}; ///< The driver's own words, for the administrator.
    /// What the user is told, in a sentence of ours that names the file where there is one. Empty for the
    /// usual words of a refusal.
    QString lead = {};
    /// The statement gave more rows than its limits let through, and only those were read.
    Cut cut = Cut::None;
    /// The server's warnings and notices about a statement that ran, each in its words as the driver cuts
    /// them, no more than `mostWarnings`; a last one of "…" says that the server gave more.
    QStringList warnings = {};
    static constexpr qsizetype mostWarnings = 10;

    bool succeeded() const { return outcome == Outcome::Done || outcome == Outcome::NoRow; }
    size_t rowCount() const { return rows.size() + (delivered ? delivered->size() : 0); }
    /// The report of a failure: our sentence, then the driver's words and code.
    QString failureText() const;
};

class DatabaseError : public std::runtime_error {
public:
    explicit DatabaseError(const QString& text, Outcome outcome = Outcome::Failed)
        : std::runtime_error(text.toStdString()), m_outcome(outcome)
    {
    }
    explicit DatabaseError(const Result& result) : DatabaseError(result.failureText(), result.outcome) {}

    Outcome outcome() const { return m_outcome; }

private:
    Outcome m_outcome;
};

} // namespace talmira
