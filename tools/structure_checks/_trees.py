"""What the rules' cases share: a small source tree in a temporary folder."""
import os
import tempfile


def errors_in_tree(errors, files, *arguments):
    """What errors(root, *arguments) finds in a tree of the files, given as {relative path: text}."""
    with tempfile.TemporaryDirectory() as root:
        for relative, text in files.items():
            path = os.path.join(root, relative)
            os.makedirs(os.path.dirname(path), exist_ok=True)
            with open(path, "w", encoding="utf-8") as f:
                f.write(text)
        return errors(root, *arguments)


def case_failures(errors, cases, *arguments):
    """The cases (name, files, expected error count) on which errors finds another count."""
    failures = []
    for name, files, expected in cases:
        found = errors_in_tree(errors, files, *arguments)
        if len(found) != expected:
            failures.append(f"{name}: {len(found)} errors instead of {expected}: {found}")
    return failures
