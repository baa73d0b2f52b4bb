/*
 * Splits comma-separated text into records by driving libcsv, whose callbacks share a ParseState
 * through the context pointer. OnField gathers cells until OnRecordEnd moves them into a record,
 * stamped with the line Parse is feeding at that moment. A parse error gives up the records read
 * so far, so the caller gets the whole source or none.
 */
#include "tools/tablegen/CsvReader.h"

#include <csv.h>

#include "engine/core/Log.h"

namespace tools {
namespace {

struct ParseState {
    std::vector<CsvRecord> records;
    std::vector<std::string> fields;
    std::size_t line = 1;
};

// Copies the bytes, because the parser reuses its buffer for the next field.
void OnField(void* field, std::size_t length, void* context) {
    auto* state = static_cast<ParseState*>(context);
    state->fields.emplace_back(static_cast<const char*>(field), length);
}

void OnRecordEnd(int /*terminator*/, void* context) {
    auto* state = static_cast<ParseState*>(context);
    state->records.push_back({.line = state->line, .fields = std::move(state->fields)});
    state->fields.clear();
}

// The C parser's buffers are released on every way out.
struct Parser {
    csv_parser state{};
    bool started = false;

    Parser() = default;
    // A copy would free the same parser buffers a second time.
    Parser(const Parser&) = delete;
    Parser& operator=(const Parser&) = delete;
    ~Parser() {
        if (started) {
            csv_free(&state);
        }
    }
};

}  // namespace

std::optional<std::vector<CsvRecord>> CsvReader::Parse(std::string_view text, std::string_view sourceName) {
    if (text.starts_with("\xEF\xBB\xBF")) {
        text.remove_prefix(3);
    }
    Parser parser;
    parser.started = csv_init(&parser.state, CSV_STRICT | CSV_STRICT_FINI) == 0;
    if (!parser.started) {
        engine::Log::Error("{}: the CSV reader could not start", sourceName);
        return std::nullopt;
    }
    ParseState state;
    // Fed one line at a time, so that the callbacks know which line a record ends on.
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        const std::string_view chunk = text.substr(0, end == std::string_view::npos ? text.size() : end + 1);
        if (csv_parse(&parser.state, chunk.data(), chunk.size(), OnField, OnRecordEnd, &state) !=
            chunk.size()) {
            engine::Log::Error("{} line {}: {}", sourceName, state.line,
                               csv_strerror(csv_error(&parser.state)));
            return std::nullopt;
        }
        text.remove_prefix(chunk.size());
        if (!text.empty()) {
            ++state.line;
        }
    }
    if (csv_fini(&parser.state, OnField, OnRecordEnd, &state) != 0) {
        engine::Log::Error("{} line {}: a quoted field is not closed", sourceName, state.line);
        return std::nullopt;
    }
    return std::move(state.records);
}

}  // namespace tools
