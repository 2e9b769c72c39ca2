// A case: the caption is not a literal.
int main() {
    run_app(CAPTION, draw_frame);
}
