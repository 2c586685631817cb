/*
 * Splits SQL text into identifier, number, quoted-literal, placeholder, parenthesis, comma and
 * operator tokens. Each token keeps a view of its own text and of the whitespace before it.
 * TokenizeSql returns 0, or -900 for an unterminated literal, a colon with no name, a comment
 * opener or an unknown character. TokenIs compares a token against a word without regard to case.
 */
#include "db/sql_tokenizer.h"

#include <cstddef>

#include "db/ascii.h"

namespace kv::db {
namespace {

constexpr int kInvalidSql = -900;

// Length of the operator at the start of `rest`, 0 if there is none.
std::size_t OperatorLength(std::string_view rest) {
  // Two-character operators are tried before the single characters, so "<=" stays one token
  // instead of "<" then "=".
  static constexpr std::string_view kTwo[] = {"<>", "<=", ">=", "!=", "^=", "||"};
  for (std::string_view op : kTwo) {
    if (rest.substr(0, 2) == op) return 2;
  }
  // rest is never empty here, because TokenizeSql calls this only while pos < n.
  switch (rest[0]) {
    case '=': case '<': case '>': case '+': case '-': case '*': case '/': case '.':
      return 1;
    default:
      return 0;
  }
}

}  // namespace

bool TokenIs(const SqlToken& token, std::string_view lower_word) {
  // Only the token is lowered, so lower_word must already be lower case or it never matches.
  if (token.text.size() != lower_word.size()) return false;
  for (std::size_t i = 0; i < lower_word.size(); ++i) {
    if (AsciiLower(token.text[i]) != lower_word[i]) return false;
  }
  return true;
}

int TokenizeSql(std::string_view text, std::vector<SqlToken>* tokens) {
  tokens->clear();
  std::size_t pos = 0;
  const std::size_t n = text.size();
  while (true) {
    const std::size_t space_begin = pos;
    while (pos < n && IsAsciiSpace(text[pos])) ++pos;
    // Trailing whitespace ends the scan without a token, and empty or all-space text gives 0 and
    // no tokens.
    if (pos == n) return 0;
    const std::string_view space = text.substr(space_begin, pos - space_begin);
    const std::size_t begin = pos;
    const char c = text[pos];
    SqlTokenKind kind;
    if (IsAsciiLetter(c) || c == '_') {
      while (pos < n && IsIdentifierChar(text[pos])) ++pos;
      kind = SqlTokenKind::kIdent;
    } else if (IsAsciiDigit(c)) {
      while (pos < n && IsAsciiDigit(text[pos])) ++pos;
      // A dot joins the number only when a digit follows it: "3.14" is one token, while "1." gives
      // "1" and then the operator ".".
      if (pos + 1 < n && text[pos] == '.' && IsAsciiDigit(text[pos + 1])) {
        ++pos;
        while (pos < n && IsAsciiDigit(text[pos])) ++pos;
      }
      kind = SqlTokenKind::kNumber;
    } else if (c == '\'') {
      ++pos;
      while (true) {
        if (pos == n) return kInvalidSql;  // unterminated literal
        if (text[pos] == '\'') {
          // The token keeps its outer quotes and the doubled quotes, so 'it''s' is a single
          // 7-character token.
          if (pos + 1 < n && text[pos + 1] == '\'') {
            pos += 2;  // '' stands for one quote inside the literal
            continue;
          }
          ++pos;
          break;
        }
        ++pos;
      }
      kind = SqlTokenKind::kString;
    } else if (c == ':') {
      ++pos;
      // A placeholder must begin with a letter or underscore, so ":1" and a lone ":" are refused.
      if (pos == n || !(IsAsciiLetter(text[pos]) || text[pos] == '_')) return kInvalidSql;
      while (pos < n && IsIdentifierChar(text[pos])) ++pos;
      kind = SqlTokenKind::kPlaceholder;
    } else if (c == '(') {
      ++pos;
      kind = SqlTokenKind::kLParen;
    } else if (c == ')') {
      ++pos;
      kind = SqlTokenKind::kRParen;
    } else if (c == ',') {
      ++pos;
      kind = SqlTokenKind::kComma;
    } else {
      const std::string_view rest = text.substr(pos);
      // A comment could hide a quote from the literal scan; the tool's
      // statements carry none, so refuse rather than guess.
      if (rest.substr(0, 2) == "--" || rest.substr(0, 2) == "/*") return kInvalidSql;
      const std::size_t len = OperatorLength(rest);
      if (len == 0) return kInvalidSql;
      pos += len;
      kind = SqlTokenKind::kOperator;
    }
    // The views point into text, so text must outlive the tokens.
    tokens->push_back({kind, text.substr(begin, pos - begin), space});
  }
}

}  // namespace kv::db
