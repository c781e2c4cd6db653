#pragma once

#include <array>
#include <cstdint>

namespace dobon::match {

namespace detail {
// Suit and number of every id below 512 (every card id among them), looked up rather than
// divided: the rules and the computer seats ask for them at every card of every play.
struct CardFace {
  int8_t suit;
  int8_t number;
};
inline constexpr std::array<CardFace, 512> kCardFaces = [] {
  std::array<CardFace, 512> faces{};
  for (int32_t id = 0; id < 512; ++id) {
    faces[static_cast<std::size_t>(id)] = {static_cast<int8_t>(id / 100),
                                           static_cast<int8_t>(id % 100)};
  }
  return faces;
}();
}  // namespace detail

// A set of cards as the bits of one word: bit (suit - 1) * 13 + number - 1.
using CardSet = uint64_t;

// Card ids are suit * 100 + number; 0 is "no card" (and a pass where a card is expected).
struct DobonConst {
  static constexpr int32_t NULL_CARD = 0;

  static constexpr int32_t SUIT_SPADE = 1;
  static constexpr int32_t SUIT_HEART = 2;
  static constexpr int32_t SUIT_CLUB = 3;
  static constexpr int32_t SUIT_DIA = 4;

  static constexpr int32_t NUMBER_A = 1;
  static constexpr int32_t NUMBER_2 = 2;
  static constexpr int32_t NUMBER_3 = 3;
  static constexpr int32_t NUMBER_4 = 4;
  static constexpr int32_t NUMBER_5 = 5;
  static constexpr int32_t NUMBER_6 = 6;
  static constexpr int32_t NUMBER_7 = 7;
  static constexpr int32_t NUMBER_8 = 8;
  static constexpr int32_t NUMBER_9 = 9;
  static constexpr int32_t NUMBER_10 = 10;
  static constexpr int32_t NUMBER_J = 11;
  static constexpr int32_t NUMBER_Q = 12;
  static constexpr int32_t NUMBER_K = 13;

  static constexpr int32_t SPADE_START = 101;
  static constexpr int32_t SPADE_END = 113;
  static constexpr int32_t HEART_START = 201;
  static constexpr int32_t HEART_END = 213;
  static constexpr int32_t CLUB_START = 301;
  static constexpr int32_t CLUB_END = 313;
  static constexpr int32_t DIA_START = 401;
  static constexpr int32_t DIA_END = 413;

  static constexpr int32_t SPADE_A = 101, SPADE_2 = 102, SPADE_3 = 103, SPADE_4 = 104,
                           SPADE_5 = 105, SPADE_6 = 106, SPADE_7 = 107, SPADE_8 = 108,
                           SPADE_9 = 109, SPADE_10 = 110, SPADE_J = 111, SPADE_Q = 112,
                           SPADE_K = 113;
  static constexpr int32_t HEART_A = 201, HEART_2 = 202, HEART_3 = 203, HEART_4 = 204,
                           HEART_5 = 205, HEART_6 = 206, HEART_7 = 207, HEART_8 = 208,
                           HEART_9 = 209, HEART_10 = 210, HEART_J = 211, HEART_Q = 212,
                           HEART_K = 213;
  static constexpr int32_t CLUB_A = 301, CLUB_2 = 302, CLUB_3 = 303, CLUB_4 = 304, CLUB_5 = 305,
                           CLUB_6 = 306, CLUB_7 = 307, CLUB_8 = 308, CLUB_9 = 309, CLUB_10 = 310,
                           CLUB_J = 311, CLUB_Q = 312, CLUB_K = 313;
  static constexpr int32_t DIA_A = 401, DIA_2 = 402, DIA_3 = 403, DIA_4 = 404, DIA_5 = 405,
                           DIA_6 = 406, DIA_7 = 407, DIA_8 = 408, DIA_9 = 409, DIA_10 = 410,
                           DIA_J = 411, DIA_Q = 412, DIA_K = 413;

  static constexpr int32_t ALLCARD_NUM = 52;
  static constexpr int32_t DEAL_CARD_COUNT = 5;
  static constexpr int32_t BURST_CARD_COUNT = 12;
  static constexpr int32_t BURST_WARNING_COUNT = 11;
  static constexpr int32_t SEAT_COUNT = 4;

  static constexpr int32_t GetCardSuite(int32_t cardId) {
    return static_cast<uint32_t>(cardId) < detail::kCardFaces.size()
               ? detail::kCardFaces[static_cast<uint32_t>(cardId)].suit
               : cardId / 100;
  }
  static constexpr int32_t GetCardNum(int32_t cardId) {
    return static_cast<uint32_t>(cardId) < detail::kCardFaces.size()
               ? detail::kCardFaces[static_cast<uint32_t>(cardId)].number
               : cardId % 100;
  }

  // Checks for values that arrive from outside (start answer, match server).
  static constexpr bool IsCardId(int32_t cardId) {
    const int32_t suit = GetCardSuite(cardId);
    const int32_t number = GetCardNum(cardId);
    return cardId > 0 && suit >= SUIT_SPADE && suit <= SUIT_DIA && number >= NUMBER_A &&
           number <= NUMBER_K;
  }
  static constexpr bool IsSuit(int32_t suit) { return suit >= SUIT_SPADE && suit <= SUIT_DIA; }
  static constexpr bool IsSeat(int32_t seat) { return seat >= 0 && seat < SEAT_COUNT; }
  // Dense index 0..51 of a valid card id.
  static constexpr int32_t CardSlot(int32_t cardId) {
    return (GetCardSuite(cardId) - 1) * 13 + GetCardNum(cardId) - 1;
  }
  // The card id of a dense index 0..51.
  static constexpr int32_t SlotCard(int32_t slot) { return (slot / 13 + 1) * 100 + slot % 13 + 1; }
  // The card's bit in a CardSet; none for an id that is no card.
  static constexpr CardSet CardBit(int32_t cardId);
  // Every card of the suit, of the number (none for a value out of range).
  static constexpr CardSet SuitCards(int32_t suit) {
    return IsSuit(suit) ? CardSet{0x1fff} << ((suit - 1) * 13) : 0;
  }
  static constexpr CardSet NumberCards(int32_t number) {
    return number >= NUMBER_A && number <= NUMBER_K
               ? (CardSet{1} | CardSet{1} << 13 | CardSet{1} << 26 | CardSet{1} << 39)
                     << (number - 1)
               : 0;
  }
};

namespace detail {
// Looked up for the same reason as the faces: a draw is checked against every hand.
inline constexpr std::array<CardSet, 512> kCardBits = [] {
  std::array<CardSet, 512> bits{};
  for (int32_t id = 0; id < 512; ++id) {
    if (DobonConst::IsCardId(id)) {
      bits[static_cast<std::size_t>(id)] = CardSet{1} << DobonConst::CardSlot(id);
    }
  }
  return bits;
}();
}  // namespace detail

// How many cards the set holds. By hand: the build targets processors without a count
// instruction, and the library's routine is a call.
constexpr int32_t CardCount(CardSet cards) {
  cards = cards - ((cards >> 1) & 0x5555555555555555ULL);
  cards = (cards & 0x3333333333333333ULL) + ((cards >> 2) & 0x3333333333333333ULL);
  cards = (cards + (cards >> 4)) & 0x0f0f0f0f0f0f0f0fULL;
  return static_cast<int32_t>((cards * 0x0101010101010101ULL) >> 56);
}

constexpr CardSet DobonConst::CardBit(int32_t cardId) {
  const auto id = static_cast<uint32_t>(cardId);
  return id < detail::kCardBits.size() ? detail::kCardBits[id] : 0;
}

}  // namespace dobon::match
