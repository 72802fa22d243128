# Turns clang's JSON dump of the namespaces the installed headers declare (Orvane4_4,
# platform) into the plain-text list of the interface scripts/abi.sh compares, one line
# per part a host compiles in: each class with its bases, each public or protected
# function with its full type (return type, parameters, const, noexcept), virtual ones
# of any access, each enum with each enumerator's value, public fields, variables and
# aliases. Leaves out what the compiler declares itself, forward declarations, private
# members that are not virtual, and what a macro declares (Q_OBJECT's members are Qt's).
# Writes each line after the name it is sorted by and a tab; scripts/abi.sh adds the size
# of each public class and sorts the lines.

def accessed($access): if $access == "public" then "" else $access + " " end;

def templateParameters:
  "template <" + ([.[] | select(.kind | test("^Template.*ParmDecl$"))
                   | ((.tagUsed // .type.qualType // "") + " " + (.name // "") | rtrimstr(" "))] | join(", ")) + "> ";

# The enumerator's value as clang computed it, where it is written.
def writtenValue: [.. | objects | select(.kind == "ConstantExpr") | .value][0];

# A variable's value where it is a number written in the header.
def initialValue: if length == 1 and (.[0].kind == "IntegerLiteral" or .[0].kind == "ConstantExpr" or .[0].kind == "FloatingLiteral") then .[0].value else null end;

def virtualFunction: (.virtual // false) or ([.inner[]? | .kind] | any(. == "OverrideAttr" or . == "FinalAttr"));

def lines($scope; $access):
  . as $d
  | if ($d.isImplicit // false) or ($d.loc.expansionLoc != null) then empty
    elif $d.kind == "NamespaceDecl" then
      ($d.inner // [])[] | lines($scope + ($d.name // "(anonymous)") + "::"; "public")
    elif $d.kind == "CXXRecordDecl" then
      if (($d.completeDefinition // false) | not) or $access == "private" then empty
      else
        ($scope + ($d.name // "(anonymous)")) as $name
        | {name: $name, line: (accessed($access) + "\($d.tagUsed) \($name)"
            + (if $d.bases then " : " + ([$d.bases[] | "\(.access) \(if .isVirtual then "virtual " else "" end)\(.type.qualType)"] | join(", ")) else "" end))},
          (foreach ($d.inner // [])[] as $m ({a: (if $d.tagUsed == "class" then "private" else "public" end)};
             if $m.kind == "AccessSpecDecl" then .a = $m.access else . end;
             [.a, $m])
           | .[0] as $a | .[1] | lines($name + "::"; $a))
      end
    elif $d.kind | test("^(CXXMethodDecl|CXXConstructorDecl|CXXDestructorDecl|CXXConversionDecl|FunctionDecl)$") then
      ($d | virtualFunction) as $virtual
      | if $access == "private" and ($virtual | not) then empty
        else
          {name: "\($scope)\($d.name)", line: (accessed($access)
          + (if $d.storageClass == "static" then "static " else "" end)
          + (if $virtual then "virtual " else "" end)
          + (if $d.pure then "pure " else "" end)
          + (if $d.explicitlyDeleted then "deleted " else "" end)
          + "function \($scope)\($d.name): \($d.type.qualType)")}
        end
    elif $d.kind == "FunctionTemplateDecl" or $d.kind == "ClassTemplateDecl" then
      if $access == "private" then empty
      else
        ($d.inner | templateParameters) as $parameters
        | $d.inner[] | select(.kind | test("^(CXXRecordDecl|CXXMethodDecl|CXXConstructorDecl|FunctionDecl)$"))
        | lines($scope; $access)
        | .line = $parameters + .line
      end
    elif $d.kind == "EnumDecl" then
      if $access == "private" then empty
      else
        ($scope + ($d.name // "(anonymous)")) as $name
        | {name: $name, line: (accessed($access) + "enum \(if $d.scopedEnumTag then $d.scopedEnumTag + " " else "" end)\($name)"
            + (if $d.fixedUnderlyingType then " : " + $d.fixedUnderlyingType.qualType else "" end))},
          (foreach ($d.inner // [])[] as $e ({value: -1};
             .value = ((($e | writtenValue) // (.value + 1)) | tonumber);
             {name: "\($name)::\($e.name)", line: "enumerator \($name)::\($e.name) = \(.value)"}))
      end
    elif $d.kind == "FieldDecl" then
      if $access == "private" then empty else {name: "\($scope)\($d.name)", line: (accessed($access) + "field \($scope)\($d.name): \($d.type.qualType)")} end
    elif $d.kind == "VarDecl" then
      if $access == "private" then empty
      else {name: "\($scope)\($d.name)", line: (accessed($access) + "variable \($scope)\($d.name): \($d.type.qualType)"
                                              + ((($d.inner // []) | initialValue) // "" | if . == "" then "" else " = " + . end))}
      end
    elif $d.kind == "TypedefDecl" or $d.kind == "TypeAliasDecl" then
      if $access == "private" then empty else {name: "\($scope)\($d.name)", line: (accessed($access) + "alias \($scope)\($d.name) = \($d.type.qualType)")} end
    else empty
    end;

# Each line after the name it is sorted by, so that a class's or an enum's lines follow it.
select(.kind == "NamespaceDecl" and (.name == "Orvane4_4" or .name == "platform")) | lines(""; "public") | "\(.name)\t\(.line)"
