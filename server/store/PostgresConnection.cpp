/*
 * Runs SQL over one libpq connection and turns its results and failures into the service's own
 * rows and SqlError. A call converts its parameters to text, prepares the statement or finds its
 * name from an earlier call, executes it by that name, and copies the rows out before the result
 * is cleared. Prepared names belong to the server session, so the name map lives and dies with the
 * connection.
 */
#include "store/PostgresConnection.h"

#include <charconv>
#include <memory>
#include <vector>

namespace rc::cloud {
namespace {

using Result = std::unique_ptr<PGresult, decltype(&PQclear)>;

// Lock and serialisation failures, too many connections and a server that is shutting down are
// reasons to try again later rather than faults.
bool isBusy(const PGresult* result) {
  const char* state = result ? PQresultErrorField(result, PG_DIAG_SQLSTATE) : nullptr;
  // A failure raised by libpq itself, such as a lost link, carries no SQLSTATE; run() checks the
  // connection for that case.
  if (!state) return false;
  const std::string code(state);
  return code == "40001" || code == "40P01" || code == "55P03" || code == "53300" || code == "57P03";
}

// Only the primary message: the detail lines may quote the values of a row.
std::string errorOf(PGconn* conn, const PGresult* result) {
  const char* primary = result ? PQresultErrorField(result, PG_DIAG_MESSAGE_PRIMARY) : nullptr;
  const char* message = primary ? primary : PQerrorMessage(conn);
  std::string text = message ? message : "unknown error";
  while (!text.empty() && (text.back() == '\n' || text.back() == ' ')) text.pop_back();
  return "PostgreSQL: " + text;
}

}  // namespace

namespace {

// The URL's own settings, and the password (when given) as a setting apart, so that it is never
// part of a URL that could be logged or shown.
PGconn* connect(const std::string& url, const std::string& password) {
  // A null key ends the list, so an empty password shortens it to the URL alone. The password
  // follows dbname because a later setting overrides what the expanded URL holds.
  const char* keys[] = {"dbname", password.empty() ? nullptr : "password", nullptr};
  const char* values[] = {url.c_str(), password.empty() ? nullptr : password.c_str(), nullptr};
  return PQconnectdbParams(keys, values, /*expand_dbname=*/1);
}

}  // namespace

PostgresConnection::PostgresConnection(const std::string& url, const std::string& password)
    : conn_(connect(url, password)) {
  if (!conn_ || PQstatus(conn_) != CONNECTION_OK) {
    // The message belongs to the connection, so it is copied before PQfinish. A destructor does
    // not run when its constructor throws, which is why the connection is closed here.
    const std::string error = errorOf(conn_, nullptr);
    PQfinish(conn_);
    conn_ = nullptr;
    throw SqlError(error, true);
  }
  run("SET client_min_messages TO warning");
}

PostgresConnection::~PostgresConnection() { PQfinish(conn_); }

bool PostgresConnection::isValid() const { return conn_ && PQstatus(conn_) == CONNECTION_OK; }

const std::string& PostgresConnection::prepare(std::string_view sql, int paramCount) {
  const std::string key(sql);
  if (const auto found = statementNames_.find(key); found != statementNames_.end()) return found->second;
  // The map's size gives the next name: s0, s1 and so on. The entry is added only once the server
  // accepts the statement, so a failed one leaves its name free.
  std::string name = std::string("s").append(std::to_string(statementNames_.size()));
  const Result prepared(PQprepare(conn_, name.c_str(), key.c_str(), paramCount, nullptr), &PQclear);
  if (PQresultStatus(prepared.get()) != PGRES_COMMAND_OK) throw SqlError(errorOf(conn_, prepared.get()));
  return statementNames_.emplace(key, std::move(name)).first->second;
}

SqlRows PostgresConnection::run(std::string_view sql, const std::vector<SqlValue>& params) {
  // Every parameter goes as text next to the statement, never inside it.
  std::vector<std::string> texts;
  std::vector<const char*> values;
  texts.reserve(params.size());
  for (const SqlValue& value : params) {
    if (const auto* integer = std::get_if<std::int64_t>(&value)) {
      texts.push_back(std::to_string(*integer));
    } else if (const auto* real = std::get_if<double>(&value)) {
      char buffer[32];
      const auto written = std::to_chars(buffer, buffer + sizeof(buffer), *real);
      texts.emplace_back(buffer, written.ptr);
    } else if (const auto* text = std::get_if<std::string_view>(&value)) {
      texts.emplace_back(*text);
    } else {
      texts.emplace_back();
    }
  }
  // Pointers are taken in a second pass, when no more strings are added. A null value has an empty
  // string in `texts` to keep the indexes aligned, but goes as a null pointer, which libpq sends
  // as SQL NULL.
  std::size_t index = 0;
  for (const SqlValue& value : params) {
    values.push_back(std::holds_alternative<std::nullptr_t>(value) ? nullptr : texts[index].c_str());
    ++index;
  }
  const int count = static_cast<int>(values.size());
  const std::string& name = prepare(sql, count);
  const Result result(PQexecPrepared(conn_, name.c_str(), count, values.data(), nullptr, nullptr, 0), &PQclear);
  const ExecStatusType status = PQresultStatus(result.get());
  if (status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK) {
    throw SqlError(errorOf(conn_, result.get()), isBusy(result.get()) || !isValid());
  }
  SqlRows rows;
  const int tuples = PQntuples(result.get());
  const int fields = PQnfields(result.get());
  rows.reserve(static_cast<std::size_t>(tuples));
  for (int tuple = 0; tuple < tuples; ++tuple) {
    SqlRow row;
    row.cells.reserve(static_cast<std::size_t>(fields));
    for (int field = 0; field < fields; ++field) {
      // PQgetvalue gives an empty string for NULL too, so only this check tells the two apart.
      if (PQgetisnull(result.get(), tuple, field)) {
        row.cells.emplace_back();
      } else {
        row.cells.emplace_back(std::string(PQgetvalue(result.get(), tuple, field),
                                           static_cast<std::size_t>(PQgetlength(result.get(), tuple, field))));
      }
    }
    rows.push_back(std::move(row));
  }
  return rows;
}

}  // namespace rc::cloud
