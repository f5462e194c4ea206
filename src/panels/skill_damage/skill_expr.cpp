/*
 * Builds and evaluates the small expression trees behind Val, Cond and Elem. Each constructor or
 * operator wraps one immutable Expr node in a shared pointer. Combining operators link existing
 * nodes as operands, so subtrees are shared rather than rebuilt. eval walks a tree recursively and
 * reads the Ctx's results, switches and build state at the moment it is called. Conditions go
 * through the same walk and come out as 1 or 0.
 */
#include "panels/skill_damage/skill_expr.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "calculator/global_state.h"
#include "variables/results.h"
#include "variables/switches.h"

namespace skillpanel::detail {

// Selects which Expr field eval reads. The leaf kinds (constant through state, weapon, character,
// fnNum, fnBool) use one stored field; the others combine the operands a, b and c.
enum class Op : std::uint8_t {
    constant,
    resD,
    resI,
    resB,
    swD,
    swI,
    swB,
    state,
    add,
    sub,
    mul,
    div,
    neg,
    min,
    max,
    pick,
    lt,
    le,
    gt,
    ge,
    eq,
    ne,
    land,
    lor,
    lnot,
    weapon,
    character,
    fnNum,
    fnBool,
};

// One node; the member pointer or function in use is the one that `op` names.
struct Expr {
    Op op = Op::constant;
    // The value of a constant node; Val(int) and Val(Int) also land here, converted to double.
    double k = 0;
    double Results::*resD = nullptr;
    Int Results::*resI = nullptr;
    bool Results::*resB = nullptr;
    double Switches::*swD = nullptr;
    Int Switches::*swI = nullptr;
    bool Switches::*swB = nullptr;
    Int (GlobalState::*state)() const = nullptr;
    double (*fnNum)(const Ctx&) = nullptr;
    bool (*fnBool)(const Ctx&) = nullptr;
    // The id that weapon and character nodes compare against.
    std::string text;
    // Binary ops use a and b, neg and lnot use only a, and pick uses all three, with a as its
    // condition.
    ExprPtr a, b, c;
};

namespace {
// Nodes are stored as shared const, so no holder can change a node that another tree also points
// to.
ExprPtr node(Expr e) {
    return std::make_shared<const Expr>(std::move(e));
}
// Also builds the unary nodes, with b left null; eval never reads b for neg or lnot.
ExprPtr binary(Op op, const ExprPtr& a, const ExprPtr& b) {
    Expr e;
    e.op = op;
    e.a = a;
    e.b = b;
    return node(std::move(e));
}
}  // namespace

// Numbers and truth share one evaluator: a condition is 1 or 0.
double eval(const Expr& e, const Ctx& c) {
    // Evaluation happens on every call, so a tree follows the current state without rebuilding.
    switch (e.op) {
        case Op::constant:
            return e.k;
        case Op::resD:
            return c.r.*e.resD;
        case Op::resI:
            return static_cast<double>(c.r.*e.resI);
        case Op::resB:
            return c.r.*e.resB ? 1 : 0;
        case Op::swD:
            return c.s.*e.swD;
        case Op::swI:
            return static_cast<double>(c.s.*e.swI);
        case Op::swB:
            return c.s.*e.swB ? 1 : 0;
        case Op::state:
            return static_cast<double>((c.gs.*e.state)());
        case Op::add:
            return eval(*e.a, c) + eval(*e.b, c);
        case Op::sub:
            return eval(*e.a, c) - eval(*e.b, c);
        case Op::mul:
            return eval(*e.a, c) * eval(*e.b, c);
        case Op::div:
            // With a zero divisor the quotient follows IEEE double rules and gives an infinity or
            // NaN.
            return eval(*e.a, c) / eval(*e.b, c);
        case Op::neg:
            return -eval(*e.a, c);
        case Op::min:
            return std::min(eval(*e.a, c), eval(*e.b, c));
        case Op::max:
            return std::max(eval(*e.a, c), eval(*e.b, c));
        case Op::pick:
            // Only the chosen branch is evaluated. Any nonzero condition, even 0.5, selects b.
            return eval(*e.a, c) != 0 ? eval(*e.b, c) : eval(*e.c, c);
        case Op::lt:
            return eval(*e.a, c) < eval(*e.b, c) ? 1 : 0;
        case Op::le:
            return eval(*e.a, c) <= eval(*e.b, c) ? 1 : 0;
        case Op::gt:
            return eval(*e.a, c) > eval(*e.b, c) ? 1 : 0;
        case Op::ge:
            return eval(*e.a, c) >= eval(*e.b, c) ? 1 : 0;
        case Op::eq:
            // Compares the two doubles exactly.
            return eval(*e.a, c) == eval(*e.b, c) ? 1 : 0;
        case Op::ne:
            return eval(*e.a, c) != eval(*e.b, c) ? 1 : 0;
        case Op::land:
            // The built-in && and || short-circuit, so b is skipped once a decides the result.
            return eval(*e.a, c) != 0 && eval(*e.b, c) != 0 ? 1 : 0;
        case Op::lor:
            return eval(*e.a, c) != 0 || eval(*e.b, c) != 0 ? 1 : 0;
        case Op::lnot:
            return eval(*e.a, c) != 0 ? 0 : 1;
        case Op::weapon:
            // Compares weaponSelect() with the stored id; the character case compares the switch
            // currentcharacter instead.
            return c.gs.weaponSelect() == e.text ? 1 : 0;
        case Op::character:
            return c.s.currentcharacter == e.text ? 1 : 0;
        case Op::fnNum:
            return e.fnNum(c);
        case Op::fnBool:
            return e.fnBool(c) ? 1 : 0;
    }
    // Reached only for an op outside the cases above; a Cond reads the 0 as false.
    return 0;
}

}  // namespace skillpanel::detail

namespace skillpanel {

using detail::binary;
using detail::Expr;
using detail::node;
using detail::Op;

namespace {
// A node without operands: a constant, a variable, a text or a function.
template <class M>
detail::ExprPtr leaf(Op op, M Expr::*field, M value) {
    // field is a pointer to one Expr member, so a leaf sets exactly the field its op names, and M
    // must match that member's type.
    Expr e;
    e.op = op;
    e.*field = std::move(value);
    return node(std::move(e));
}

detail::ExprPtr constant(double k) {
    return leaf(Op::constant, &Expr::k, k);
}
}  // namespace

Val::Val(double v) : e_(constant(v)) {}
Val::Val(int v) : e_(constant(v)) {}
// Converted to double like every other number in a tree.
Val::Val(Int v) : e_(constant(static_cast<double>(v))) {}
Val::Val(double Results::*m) : e_(leaf(Op::resD, &Expr::resD, m)) {}
Val::Val(Int Results::*m) : e_(leaf(Op::resI, &Expr::resI, m)) {}
Val::Val(double Switches::*m) : e_(leaf(Op::swD, &Expr::swD, m)) {}
Val::Val(Int Switches::*m) : e_(leaf(Op::swI, &Expr::swI, m)) {}
Val::Val(Int (GlobalState::*getter)() const) : e_(leaf(Op::state, &Expr::state, getter)) {}

double Val::operator()(const Ctx& c) const {
    return detail::eval(*e_, c);
}

Cond::Cond(bool Switches::*m) : e_(leaf(Op::swB, &Expr::swB, m)) {}
Cond::Cond(bool Results::*m) : e_(leaf(Op::resB, &Expr::resB, m)) {}

// True for any nonzero result.
bool Cond::operator()(const Ctx& c) const {
    return detail::eval(*e_, c) != 0;
}

Cond always() {
    // Built once on the first call; every later call returns a copy sharing the same node.
    static const Cond yes(constant(1));
    return yes;
}
Cond never() {
    static const Cond no(constant(0));
    return no;
}

Val operator+(const Val& a, const Val& b) {
    return Val(binary(Op::add, a.expr(), b.expr()));
}
Val operator-(const Val& a, const Val& b) {
    return Val(binary(Op::sub, a.expr(), b.expr()));
}
Val operator*(const Val& a, const Val& b) {
    // Example: Val(&Results::hit1ratio) * 2 makes a mul node with a resD leaf as a and a constant
    // 2 as b; neither operand is changed.
    return Val(binary(Op::mul, a.expr(), b.expr()));
}
Val operator/(const Val& a, const Val& b) {
    return Val(binary(Op::div, a.expr(), b.expr()));
}
Val operator-(const Val& a) {
    return Val(binary(Op::neg, a.expr(), nullptr));
}
Val min(const Val& a, const Val& b) {
    return Val(binary(Op::min, a.expr(), b.expr()));
}
Val max(const Val& a, const Val& b) {
    return Val(binary(Op::max, a.expr(), b.expr()));
}

Val pick(const Cond& c, const Val& yes, const Val& no) {
    Expr e;
    e.op = Op::pick;
    e.a = c.expr();
    e.b = yes.expr();
    e.c = no.expr();
    return Val(node(std::move(e)));
}

Cond operator<(const Val& a, const Val& b) {
    return Cond(binary(Op::lt, a.expr(), b.expr()));
}
Cond operator<=(const Val& a, const Val& b) {
    return Cond(binary(Op::le, a.expr(), b.expr()));
}
Cond operator>(const Val& a, const Val& b) {
    return Cond(binary(Op::gt, a.expr(), b.expr()));
}
Cond operator>=(const Val& a, const Val& b) {
    return Cond(binary(Op::ge, a.expr(), b.expr()));
}
Cond operator==(const Val& a, const Val& b) {
    return Cond(binary(Op::eq, a.expr(), b.expr()));
}
Cond operator!=(const Val& a, const Val& b) {
    return Cond(binary(Op::ne, a.expr(), b.expr()));
}
Cond operator&&(const Cond& a, const Cond& b) {
    return Cond(binary(Op::land, a.expr(), b.expr()));
}
Cond operator||(const Cond& a, const Cond& b) {
    return Cond(binary(Op::lor, a.expr(), b.expr()));
}
Cond operator!(const Cond& a) {
    return Cond(binary(Op::lnot, a.expr(), nullptr));
}

Cond weaponIs(std::string_view id) {
    // The id is copied into the node, so the string_view need not outlive the call.
    return Cond(leaf(Op::weapon, &Expr::text, std::string(id)));
}

Cond characterIs(std::string_view id) {
    return Cond(leaf(Op::character, &Expr::text, std::string(id)));
}

Val fn(double (*f)(const Ctx&)) {
    // The function is called with the Ctx on every evaluation, not once when the tree is built.
    return Val(leaf(Op::fnNum, &Expr::fnNum, f));
}

Cond test(bool (*f)(const Ctx&)) {
    return Cond(leaf(Op::fnBool, &Expr::fnBool, f));
}

// The element is held as a numeric index so it can pass through pick like any Val.
Elem::Elem(DmgElement e) : index_(static_cast<int>(e)) {}

DmgElement Elem::operator()(const Ctx& c) const {
    const double i = index_(c);
    // Only the tables build indexes, from the enumeration itself.
    if (!(i >= 0) || i > static_cast<double>(DmgElement::none)) return DmgElement::none;
    return static_cast<DmgElement>(static_cast<int>(i));
}

Elem pick(const Cond& c, const Elem& yes, const Elem& no) {
    // Reuses the numeric pick on the two indexes.
    return Elem(pick(c, yes.index(), no.index()));
}

}  // namespace skillpanel
