#pragma once
// Small typed expressions over the build state, the switch variables and the result variables,
// for the skill damage rows. A row table says *what* a figure is ("hit1ratio × m / 100", "on
// while hutaoc2On", "cryo while ayakahyoukaOn, else physical"); the evaluator reads it against
// the current state on every refresh. Variables are named by member pointer, so a misspelt name
// does not compile:
//
//     Val m = Val(&Results::hit1ratio) * &Results::yoimiyateikafiredancebonusratio / 100;
//     Cond on = Cond(&Switches::hutaoc2On) && !Cond(&Switches::hpbelow50On);
//     Elem e = pick(&Switches::ayakahyoukaOn, DmgElement::cryo, DmgElement::physical);
//
// A figure that a table cannot say in a line (a lookup table, a cap with a special case) is a
// named function `double f(const Ctx&)` wrapped with fn(f), or `bool f(const Ctx&)` with test(f).
// Expressions are built once, when the tables are first read, and then only evaluated.
#include <memory>
#include <string>
#include <string_view>

#include "utils/damage_formula.h"
#include "variables/var_types.h"

class GlobalState;
struct Results;
struct Switches;

namespace skillpanel {

// What an expression reads: the program-wide build state, switches and results (the damage
// formula reads the same instances).
struct Ctx {
    const GlobalState& gs;
    const Switches& s;
    const Results& r;
};

namespace detail {
struct Expr;
using ExprPtr = std::shared_ptr<const Expr>;
}  // namespace detail

class Cond;

// A number.
class Val {
  public:
    Val(double v);  // NOLINT: a constant reads as itself in the tables
    Val(int v);     // NOLINT
    Val(Int v);     // NOLINT
    Val(double Results::*m);
    Val(Int Results::*m);
    Val(double Switches::*m);
    Val(Int Switches::*m);
    // A getter of the build state: &GlobalState::weaponRef, &GlobalState::dmgScale.
    Val(Int (GlobalState::*getter)() const);
    explicit Val(detail::ExprPtr e) : e_(std::move(e)) {}

    double operator()(const Ctx& c) const;
    const detail::ExprPtr& expr() const { return e_; }

  private:
    detail::ExprPtr e_;
};

// A yes or no. Deliberately not constructible from bool: a member pointer converts to bool, and
// `Cond(&Results::hit1ratio)` must not compile into "always". Use always() / never().
class Cond {
  public:
    Cond(bool Switches::*m);
    Cond(bool Results::*m);
    explicit Cond(detail::ExprPtr e) : e_(std::move(e)) {}

    bool operator()(const Ctx& c) const;
    const detail::ExprPtr& expr() const { return e_; }

  private:
    detail::ExprPtr e_;
};

Cond always();
Cond never();

Val operator+(const Val& a, const Val& b);
Val operator-(const Val& a, const Val& b);
Val operator*(const Val& a, const Val& b);
Val operator/(const Val& a, const Val& b);
Val operator-(const Val& a);
Val min(const Val& a, const Val& b);
Val max(const Val& a, const Val& b);
Val pick(const Cond& c, const Val& yes, const Val& no);

Cond operator<(const Val& a, const Val& b);
Cond operator<=(const Val& a, const Val& b);
Cond operator>(const Val& a, const Val& b);
Cond operator>=(const Val& a, const Val& b);
Cond operator==(const Val& a, const Val& b);
Cond operator!=(const Val& a, const Val& b);
Cond operator&&(const Cond& a, const Cond& b);
Cond operator||(const Cond& a, const Cond& b);
Cond operator!(const Cond& a);

// The chosen weapon (GlobalState::weaponSelect) and the current character (the switch variable
// currentcharacter, which every character block compares).
Cond weaponIs(std::string_view id);
Cond characterIs(std::string_view id);

// Named functions for figures with more logic than a line.
Val fn(double (*f)(const Ctx&));
Cond test(bool (*f)(const Ctx&));

// The element a row passes to the damage formula; fixed, or chosen by a switch (infusions).
class Elem {
  public:
    Elem(DmgElement e);  // NOLINT
    explicit Elem(Val index) : index_(std::move(index)) {}
    DmgElement operator()(const Ctx& c) const;
    const Val& index() const { return index_; }

  private:
    Val index_;
};
Elem pick(const Cond& c, const Elem& yes, const Elem& no);

}  // namespace skillpanel
